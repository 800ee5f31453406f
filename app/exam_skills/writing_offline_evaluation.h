// The instant offline check of a written paragraph: words against the stage's target,
// sentences, linking phrases, the first capital letter and the final punctuation, with one
// Arabic feedback line per check. No score.
#pragma once
#include <QString>
#include <QStringList>

#include "services/ai_answer_bounds.h"

struct WritingOfflineEvaluation {
  int words = 0;
  int sentences = 0;
  int linkingWords = 0;
  QStringList feedback;

  static WritingOfflineEvaluation evaluate(const QString &text, int wordTarget);
};

namespace writing_coach {
// "primary" 50, "prep" 110, anything else 170.
int wordTarget(const QString &stageKey);
// The pieces of the trimmed text between runs of white space (0 for an empty text).
int wordCount(const QString &text);
// The 14 phrases the check counts, in lower case.
const QStringList &linkingPhrases();
// The draft after a chip is inserted: the trimmed draft, a space, the chip and a space.
QString insertChip(const QString &draft, const QString &chip);
QStringList topics(const QString &stageKey);
QStringList openers(const QString &stageKey);
const QStringList &linkingChips();
// The marking request for the AI, for the stage's word in Arabic.
QString markingPrompt(const QString &draft, const QString &stageKey);
// "gemini-2.5-flash", then "gemini-2.0-flash".
QStringList markingModels();
// What the feedback card can hold of a marking: a page of notes.
inline constexpr AiAnswerBounds kMarkingAnswerBounds{.mostChars = 6000};
// What the tab shows when the AI gave no answer.
QString offlineNotice();
}  // namespace writing_coach
