// The kinds of printed item every exam form is made of. Each turns one prepared item map of
// the exam state into a new ExamSubItem; absent texts print empty and absent lists count as
// empty, so no kind fails on a sparse map. Positions are 0-based; printed numbers are p + 1.
#pragma once
#include <QStringList>

#include "exam_document/exam_sub_item.h"
#include "platform/core/json.h"

namespace exam_sub_items {

inline const QString choiceHeader = QStringLiteral("A) Choose the correct answer from a, b, c or d:");
inline const QString openHeader = QStringLiteral("B) Answer the following questions:");

// "a) " .. "d) " over the item's first four options, empty options added up to four.
QStringList optionLines(const Json &item, int count = 4);
// The MCQ's "correct" clamped to 0..3 and written "(x) option".
QString answeredChoiceAnswer(const Json &mcq);

ExamSubItem choice(const Json &mcq);
ExamSubItem headedChoice(const Json &mcq, int position);
ExamSubItem trueFalse(const Json &question);
ExamSubItem answerLine(const Json &item);
ExamSubItem open(const Json &question);
ExamSubItem headedOpen(const Json &question, int position);
ExamSubItem bracket(const Json &item);
ExamSubItem rewrite(const Json &item);
ExamSubItem story(const Json &item);
ExamSubItem listeningAnswer(const Json &question);
ExamSubItem listeningGap(const Json &question);
ExamSubItem numberedRewrite(const Json &item, int position);
ExamSubItem numberedStory(const Json &item, int position);
ExamSubItem answeredChoice(const Json &mcq, int position);
// The MCQ's own text, unnumbered; placeholders bring their number in their text.
ExamSubItem plainAnsweredChoice(const Json &mcq);
ExamSubItem multiSelect(const Json &item, int position);
// Answer taken from the item's "ans", as the pool banks give it.
ExamSubItem poolChoice(const Json &mcq);

// Maps every entry of a list with one kind.
template <typename Kind>
QList<ExamSubItem> each(const QList<Json> &items, Kind kind) {
  QList<ExamSubItem> out;
  for (const Json &item : items) out << kind(item);
  return out;
}
template <typename Kind>
QList<ExamSubItem> eachByPosition(const QList<Json> &items, Kind kind) {
  QList<ExamSubItem> out;
  for (int p = 0; p < items.size(); ++p) out << kind(items.at(p), p);
  return out;
}

}  // namespace exam_sub_items
