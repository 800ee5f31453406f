// A block from the AI service's answer. The answer is untrusted: lists or marks of the wrong
// kind refuse the whole block, a block text that is not a text refuses it too, and an item is
// taken only whole: its texts given as texts, and its answer one of what the pupil chooses from
// (a choice among its options, "True" or "False", a partner of the right-hand column, a word of
// the box) in the one answer form. Items that are not whole are left out and counted; a block
// whose every item was left out is refused.
#pragma once
#include <optional>

#include "free_exam/free_exam_project.h"
#include "services/ai_answer_items.h"

namespace free_exam_ai {
// The block types the helper offers, in its order.
const QList<FreeQuestionType> &offeredTypes();
// Nothing when the answer is not an object, a value has the wrong kind, or no item is whole;
// what was left out, and why, in leftOut.
std::optional<FreeExamBlock> blockFromAnswer(const Json &answer, FreeQuestionType type, int itemCount,
                                             AiLeftOut *leftOut = nullptr);
}  // namespace free_exam_ai
