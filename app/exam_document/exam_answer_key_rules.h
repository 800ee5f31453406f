// How the answer key turns an item into its answer: the letter and text of a choice item's
// right option, the joined answers of a multi-select item, and the numbered line shapes of
// open, gap and corrected answers. Missing keys give empty answers, never a failure.
#pragma once
#include <QList>
#include <QString>

#include "exam_document/exam_paper_text_lines.h"
#include "platform/core/json.h"

namespace answer_key {

struct ChoiceAnswer {
  QString letter;  // "a" for the first option
  QString text;    // the option's text; empty when the item has no options
};

// "correct" (0 when absent) clamped into the item's options.
// The letter an option is printed with: a for the first, b for the second.
QString optionLetter(qint64 index);

ChoiceAnswer choiceAnswer(const Json &mcq);
// label + ". (" + letter + ") " + text, e.g. "3. (b) went" or "A1. (a) ...".
QString choiceLine(const QString &label, const Json &mcq);
// "(a) text, (c) text" over "correctIndices" (0 and 1 when absent), clamped into the options.
QString multiSelectAnswer(const Json &mrq);

using paper_text::TextLines;

// Choice lines for the items, numbered on from first.
void writeChoiceLines(const QList<Json> &mcqs, TextLines &out, qint64 first = 1);
// "n. " and each item's "ans".
void writeOpenAnswers(const QList<Json> &items, TextLines &out, qint64 first = 1);
// "(n) answer" for each entry of the item's "answers".
void writeGapAnswers(const Json &item, TextLines &out);
// "n. " and each item's "corrected", else its "ans".
void writeCorrectedAnswers(const QList<Json> &items, TextLines &out);

}  // namespace answer_key
