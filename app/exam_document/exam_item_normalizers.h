// Every bank item the exam keeps passes through one of these when it is chosen, so the paper,
// the answer key and the editors see one shape per section whatever bank file it came from.
#pragma once
#include <QList>
#include <QString>

#include "exam_document/exam_enums.h"
#include "platform/core/json.h"

namespace exam_items {

// {"q", "options" (at least 4 texts), "correct"}; the right answer lands on a position that
// depends only on the question's length and the seed. Other keys stay.
Json prepareMcq(const Json &item, qint64 seed);
// {"options" (5 texts), "correctIndices" (2 ascending ints in 0..4)}; other keys stay.
Json prepareMrq(const Json &item);
// {"raw", "ans", "corrected"} with "corrected" equal to "ans".
Json preparePunctuation(const Json &item);
// {"name", "box", "text", "answers"}; index is the item's position in its pool.
Json prepareBoxFill(const Json &item, int index);
// {"title", "guiding", "sample"}.
Json prepareParagraph(const Json &item, int index);
// {"title", "passage", "mcqs" (prepared), "open" ([{"q", "ans"}])}.
Json prepareComprehension(const Json &item, int index);

// A story question kept in a punctuation pool: its "raw" opens with a bracketed tag naming the
// story or the kind of question ("[Story: ...]", "[<novel> - Ch.1]", "[Critical Thinking]").
bool isStoryQuestionItem(const Json &item);

// A new object with every entry of the item as text.
Json stringMapCopy(const Json &item);
// The items each copied with stringMapCopy.
QList<Json> stringMapCopies(const QList<Json> &items);

// count items from start over the pool, wrapping around, each pool item at most once.
QList<Json> cyclicWindow(const QList<Json> &pool, qint64 start, qint64 count);

int mcqDifficultyScore(const Json &item);
QList<Json> orderedMcqPoolForDifficulty(const QList<Json> &pool, ExamDifficultyProfile profile);
QList<Json> orderedBracketsPoolForDifficulty(const QList<Json> &pool, ExamDifficultyProfile profile);

// Reading helpers shared by the selections: a key's text form ("" when absent), a member list.
QString textOf(const Json &item, const char *key);
bool has(const Json &item, const char *key);
QList<Json> listOf(const Json &item, const char *key);
Json toArray(const QList<Json> &list);

}  // namespace exam_items
