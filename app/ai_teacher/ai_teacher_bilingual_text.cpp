// Arabic and English in one answer: which lines are English, what is read aloud, and the
// directional isolates that keep English runs in order inside Arabic lines.
#include "ai_teacher/ai_teacher_service.h"
#include "platform/core/bidi_text.h"
#include "platform/core/ecma_regex.h"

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
    if (isLatinLetter(c))
      ++latin;
    else if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
      ++arabic;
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
    static const QRegularExpression runs =
        text::ecmaRegex(QStringLiteral("[A-Za-z][A-Za-z0-9\\s\\-\\'/,\\.\\?\\!\\(\\):]*"));
    for (auto it = runs.globalMatch(text); it.hasNext();) {
      const QString run = it.next().captured(0).trimmed();
      if (run.size() > 3) kept << run;
    }
  }
  return kept.join(QStringLiteral(". "));
}

// The platform's mixed-direction rule: an English stretch keeps its "+" and its closing
// bracket ("am / is / are + V-ing", "(P.P)"), which a run of letters alone would leave behind.
QString AiTeacherService::isolateInlineEnglishInArabic(const QString &text) {
  return bidi::isolateRuns(text, bidi::Direction::rightToLeft);
}
