#include "exam_document/inline_bracket_prompt.h"
#include "platform/ecma_regex.h"
#include <utility>

namespace exam_text {
namespace {

QRegularExpression pattern(const char *source, const char *flags = "") {
  return text::ecmaRegex(QString::fromUtf8(source), QString::fromUtf8(flags));
}

QString leader() { return QString::fromLatin1(dotLeader); }

// Replace-all keeping capture 1, placed by the template ("%1" stands for it).
QString replaceKeeping(const QString &input, const QRegularExpression &regex, const QString &layout) {
  QString output;
  qsizetype last = 0;
  auto matches = regex.globalMatch(input);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    output += input.mid(last, match.capturedStart() - last);
    output += QString(layout).replace(QStringLiteral("%1"), match.captured(1));
    last = match.capturedEnd();
  }
  output += input.mid(last);
  return output;
}

QString removeNumbering(const QString &prompt) {
  static const QRegularExpression numbering = pattern(R"(^(?:\(?\d+\)?(?:[\.\-\)]\s*)+))");
  QString text = prompt.trimmed();
  const QRegularExpressionMatch match = numbering.match(text);
  if (match.hasMatch()) text.remove(match.capturedStart(), match.capturedLength());
  return text.trimmed();
}

QString repairTypingErrors(QString text) {
  static const std::pair<const char *, const char *> repairs[] = {
      {"Salmaand", "Salma and"},       {"Itisthe", "It is the"},     {"girafte", "giraffe"},
      {"The Summer s", "The summer's"}, {"underneaths", "underneath"}, {"Trafficisbad", "Traffic is bad"},
      {"Mydadisa", "My dad is a"}};
  for (const auto &[wrong, right] : repairs) text.replace(QString::fromUtf8(wrong), QString::fromUtf8(right));
  return text;
}

QString separateGluedLeaders(QString text) {
  static const QRegularExpression wordThenLeader = pattern(R"(([a-zA-Z0-9])(?:\.{2,}|\u2026+))");
  static const QRegularExpression leaderThenWord = pattern(R"((?:\.{2,}|\u2026+)([a-zA-Z0-9]))");
  static const QRegularExpression beforeBracket = pattern(R"(([a-zA-Z0-9,\.])\s*[\(\[])");
  static const QRegularExpression afterBracket = pattern(R"([\)\]]\s*([a-zA-Z0-9]))");
  text = replaceKeeping(text, wordThenLeader, QStringLiteral("%1 ") + leader());
  text = replaceKeeping(text, leaderThenWord, leader() + QStringLiteral(" %1"));
  text = replaceKeeping(text, beforeBracket, QStringLiteral("%1 ( "));
  return replaceKeeping(text, afterBracket, QStringLiteral(" ) %1"));
}

QString layOutFirstCue(const QString &text) {
  static const QRegularExpression cue = pattern(
      R"((?:[\.\u2026]{2,}|_{2,}|\u2026+)\s*[\(\[]\s*([^()\[\]]+)\s*[\)\]]|[\(\[]\s*([^()\[\]]+)\s*[\)\]]\s*(?:[\.\u2026]{2,}|_{2,}|\u2026+)|[\(\[]\s*([^()\[\]]+)\s*[\)\]])");
  static const QRegularExpression trailingLeader = pattern(R"([\._\u2026\s]+$)");
  static const QRegularExpression leadingLeader = pattern(R"(^[\._\u2026\s]+)");
  const QRegularExpressionMatch match = cue.match(text);
  if (!match.hasMatch()) return text;
  QString word;
  for (int group = 1; group <= 3 && word.isEmpty(); ++group) word = match.captured(group);
  word = word.trimmed();
  const QString stem = text.left(match.capturedStart()).trimmed().remove(trailingLeader).trimmed();
  const QString rest = text.mid(match.capturedEnd()).trimmed().remove(leadingLeader).trimmed();
  const QString bracketed = leader() + QStringLiteral(" ( ") + word + QStringLiteral(" )");
  if (stem.isEmpty()) return (rest.isEmpty() ? bracketed : bracketed + QLatin1Char(' ') + rest).trimmed();
  if (rest.isEmpty()) return (stem + QLatin1Char(' ') + bracketed).trimmed();
  return (stem + QLatin1Char(' ') + bracketed + QLatin1Char(' ') + rest).trimmed();
}

}  // namespace

QString formatInlineBracketPrompt(const QString &prompt) {
  static const QRegularExpression rewriteCue = pattern(R"(\(Rewrite:\s*[^)]+\))", "i");
  static const QRegularExpression longDotRun = pattern(R"([\.]{2,}[a-zA-Z\._]{2,})");
  static const QRegularExpression spaceRun = pattern(R"([ \t]+)");
  QString text = removeNumbering(prompt);
  // A rewrite item carries its own wording; reshaping it would break the cue.
  if (rewriteCue.match(text).hasMatch()) return text;
  text.replace(longDotRun, leader());
  text = repairTypingErrors(text);
  text = separateGluedLeaders(text);
  text = layOutFirstCue(text);
  text = text.replace(spaceRun, QStringLiteral(" ")).trimmed();
  if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('?')) || text.endsWith(QLatin1Char('!'))) return text;
  return text + QLatin1Char('.');
}

}  // namespace exam_text
