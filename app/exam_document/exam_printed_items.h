// What the exam paper prints for the sections that the forms fill by cycling a short
// selection or by adding built-in items. The paper's blocks and the answer key both read
// these, so the key always answers the items the paper shows, position by position.
// Every function returns fresh copies of item maps; none changes the state.
#pragma once
#include <QList>

#include "platform/core/json.h"

class EditableExamState;

namespace exam_printed {

// Whether a question points at a mark in the text (an underlined word, words in bold, a
// highlight, ...). The paper prints passages as plain text, so such a question has nothing to
// point at.
bool refersToUnprintedMarks(const QString &question);
// Shared rule: the passage's "open" questions (copies), topped up from the fallbacks in
// their order, skipping a fallback whose "q" is already present, then cut to target. Neither
// a passage question nor a fallback that refers to a mark the paper does not print is kept.
QList<Json> topUpPassageQuestions(const Json &passage, int target, const QList<Json> &fallbacks);
// count picks over source, position p taking source[p mod size]; empty when source is.
QList<Json> cyclicPick(const QList<Json> &source, int count);
// selectedMcqs without the items whose "q" mentions "translation" in any letter case.
QList<Json> mcqsWithoutTranslation(const EditableExamState &state);

// Questions on the reading passage, {"q", "ans"}, in print order.
// Primary (p4, p5, p6 and other grade ids): 3, topped up with the primary fallbacks.
QList<Json> primaryPassageQuestions(const EditableExamState &state);
// First and second preparatory: 4, topped up with their fallbacks.
QList<Json> prepPairPassageQuestions(const EditableExamState &state);
// Third preparatory: 4, topped up with its own fallbacks.
QList<Json> prep3PassageQuestions(const EditableExamState &state);

// First and second secondary.
// Question 1: exactly 2 multi-select items {"q", "options", "correctIndices"}, cycling
// selectedMrqs, or the two built-in items when it is empty.
QList<Json> secondaryPairMultiSelectItems(const EditableExamState &state);
// Question 2: exactly 12 choice items {"q", "options", "correct"}, cycling the MCQs without
// translation; when none is left, numbered placeholders whose "q" already carries "n. ".
QList<Json> secondaryPairChoiceItems(const EditableExamState &state);
// Question 3: 7 choice items cycling the passage's "mcqs"; empty when it has none.
QList<Json> secondaryPairPassageChoiceItems(const EditableExamState &state);
// Question 4: exactly 2 items each {"direction", "text", "ans"}: the selected ones of that
// direction first, then built-in sentences.
QList<Json> secondaryPairEnglishToArabicItems(const EditableExamState &state);
QList<Json> secondaryPairArabicToEnglishItems(const EditableExamState &state);

// Third secondary.
// Question 1: exactly 11 choice items {"q", "options", "correct", "ans"?}, cycling the MCQs
// without translation; when none is left, numbered placeholders with "ans" "a) kicks off".
QList<Json> thirdSecondaryPoolChoiceItems(const EditableExamState &state);
// Question 3: the MCQs without translation after their first 11, at most 8 (never cycled).
QList<Json> thirdSecondaryAdvancedChoiceItems(const EditableExamState &state);
// Question 2: the first 4 passage "mcqs", then its first 4 "open" questions (no fallback).
QList<Json> thirdSecondaryPassageChoiceItems(const EditableExamState &state);
QList<Json> thirdSecondaryPassageOpenQuestions(const EditableExamState &state);
// Questions 4 and 5: the fixed items, see exam_built_in.
QList<Json> thirdSecondaryTranslationItems();
QList<Json> thirdSecondaryNovelQuestions();

// Advanced level, translation question of the secondary grades: item A ("Translate into
// Arabic") is the first selected English-to-Arabic item (no direction counts as one), else
// the built-in English sentence; item B ("Translate into English") the first selected
// Arabic-to-English item, else the built-in Arabic sentence. Each {"text", "ans"?}.
Json advancedTranslationA(const EditableExamState &state);
Json advancedTranslationB(const EditableExamState &state);

}  // namespace exam_printed
