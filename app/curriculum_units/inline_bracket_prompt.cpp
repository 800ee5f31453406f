#include "curriculum_units/inline_bracket_prompt.h"

#include <QRegularExpression>

#include "platform/core/ecma_regex.h"

namespace {

const QString kLeader = QStringLiteral("..................");

// The patterns are written in the ECMAScript dialect, so \s also takes the no-break space and
// the other Unicode spaces that hand-typed banks carry.
QRegularExpression re(const QString &pattern, const QString &flags = {}) { return text::ecmaRegex(pattern, flags); }

}  // namespace

QString formatInlineBracketPrompt(const QString &prompt) {
  static const QRegularExpression numbering = re(QStringLiteral("^(?:\\(?\\d+\\)?(?:[\\.\\-\\)]\\s*)+)"));
  static const QRegularExpression rewriteNote = re(QStringLiteral("\\(Rewrite:\\s*[^)]+\\)"), QStringLiteral("i"));
  static const QRegularExpression longDots = re(QStringLiteral("[\\.]{2,}[a-zA-Z\\._]{2,}"));
  static const QRegularExpression charThenLeader = re(QStringLiteral("([a-zA-Z0-9])(?:\\.{2,}|\\u2026+)"));
  static const QRegularExpression leaderThenChar = re(QStringLiteral("(?:\\.{2,}|\\u2026+)([a-zA-Z0-9])"));
  static const QRegularExpression charThenOpen = re(QStringLiteral("([a-zA-Z0-9,\\.])\\s*[\\(\\[]"));
  static const QRegularExpression closeThenChar = re(QStringLiteral("[\\)\\]]\\s*([a-zA-Z0-9])"));
  static const QRegularExpression cue =
      re(QStringLiteral("(?:[\\.\\u2026]{2,}|_{2,}|\\u2026+)\\s*[\\(\\[]\\s*([^()\\[\\]]+)\\s*[\\)\\]]"
                        "|[\\(\\[]\\s*([^()\\[\\]]+)\\s*[\\)\\]]\\s*(?:[\\.\\u2026]{2,}|_{2,}|\\u2026+)"
                        "|[\\(\\[]\\s*([^()\\[\\]]+)\\s*[\\)\\]]"));
  static const QRegularExpression trailingLeader = re(QStringLiteral("[\\._\\u2026\\s]+$"));
  static const QRegularExpression leadingLeader = re(QStringLiteral("^[\\._\\u2026\\s]+"));
  static const QRegularExpression blanks = re(QStringLiteral("[ \\t]+"));

  QString text = prompt.trimmed();
  text.remove(numbering);
  text = text.trimmed();
  if (rewriteNote.match(text).hasMatch()) return text;

  text.replace(longDots, kLeader);
  static const QList<QPair<QString, QString>> typos = {
      {QStringLiteral("Salmaand"), QStringLiteral("Salma and")},
      {QStringLiteral("Itisthe"), QStringLiteral("It is the")},
      {QStringLiteral("girafte"), QStringLiteral("giraffe")},
      {QStringLiteral("The Summer s"), QStringLiteral("The summer's")},
      {QStringLiteral("underneaths"), QStringLiteral("underneath")},
      {QStringLiteral("Trafficisbad"), QStringLiteral("Traffic is bad")},
      {QStringLiteral("Mydadisa"), QStringLiteral("My dad is a")},
  };
  for (const auto &typo : typos) text.replace(typo.first, typo.second);
  text.replace(charThenLeader, QStringLiteral("\\1 ") + kLeader);
  text.replace(leaderThenChar, kLeader + QStringLiteral(" \\1"));
  text.replace(charThenOpen, QStringLiteral("\\1 ( "));
  text.replace(closeThenChar, QStringLiteral(" ) \\1"));

  const QRegularExpressionMatch match = cue.match(text);
  if (match.hasMatch()) {
    QString word;
    for (int group = 1; group <= 3 && word.isEmpty(); ++group) word = match.captured(group);
    word = word.trimmed();
    QString stem = text.left(match.capturedStart()).trimmed();
    stem.remove(trailingLeader);
    stem = stem.trimmed();
    QString rest = text.mid(match.capturedEnd()).trimmed();
    rest.remove(leadingLeader);
    rest = rest.trimmed();
    const QString bracket = QStringLiteral("( ") + word + QStringLiteral(" )");
    if (stem.isEmpty())
      text = kLeader + QLatin1Char(' ') + bracket + QLatin1Char(' ') + rest;
    else if (rest.isEmpty())
      text = stem + QLatin1Char(' ') + kLeader + QLatin1Char(' ') + bracket;
    else
      text = stem + QLatin1Char(' ') + kLeader + QLatin1Char(' ') + bracket + QLatin1Char(' ') + rest;
    text = text.trimmed();
  }
  text.replace(blanks, QStringLiteral(" "));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('?')) || text.endsWith(QLatin1Char('!')))
    return text;
  return text + QLatin1Char('.');
}
