// Arabic and English in one answer: which lines are English, what is read aloud, and the
// directional isolates that keep English runs in order inside Arabic lines.
#include "ai_teacher/ai_teacher_service.h"
#include "platform/ecma_regex.h"

namespace {

bool isLatinLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

bool AiTeacherService::hasEnglishText(const QString &text) {
  static const QRegularExpression twoLetters = text::ecmaRegex(QStringLiteral("[A-Za-z]{2,}"));
  return twoLetters.match(text).hasMatch();
}

bool AiTeacherService::isMostlyEnglishLine(const QString &line) {
  int latin = 0;
  int arabic = 0;
  for (const QChar c : line) {
    if (isLatinLetter(c)) ++latin;
    else if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) ++arabic;
  }
  return latin > 0 && (arabic == 0 || latin > 1.5 * arabic);
}

QString AiTeacherService::extractEnglishText(const QString &text) {
  QStringList kept;
  for (const QString &line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (isMostlyEnglishLine(trimmed)) kept << trimmed;
  }
  if (kept.isEmpty()) {
    static const QRegularExpression runs = text::ecmaRegex(QStringLiteral("[A-Za-z][A-Za-z0-9\\s\\-\\'/,\\.\\?\\!\\(\\):]*"));
    for (auto it = runs.globalMatch(text); it.hasNext();) {
      const QString run = it.next().captured(0).trimmed();
      if (run.size() > 3) kept << run;
    }
  }
  return kept.join(QStringLiteral(". "));
}

QString AiTeacherService::isolateInlineEnglishInArabic(const QString &text) {
  static const QRegularExpression runs = text::ecmaRegex(
      QStringLiteral("[A-Za-z0-9][A-Za-z0-9\\s\\-\\'/,\\.\\?\\!\\(\\):]*[A-Za-z0-9\\?\\!\\.]|[A-Za-z0-9]+"));
  QString out;
  qsizetype last = 0;
  for (auto it = runs.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    out += text.mid(last, match.capturedStart() - last);
    out += QChar(0x2066) + match.captured(0) + QChar(0x2069);
    last = match.capturedEnd();
  }
  out += text.mid(last);
  return out;
}
