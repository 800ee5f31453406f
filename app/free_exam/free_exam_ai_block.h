// A block from the AI service's answer. The answer is untrusted: values of the wrong kind
// refuse the whole block, and only item entries that are objects become items.
#pragma once
#include <optional>

#include "free_exam/free_exam_project.h"

namespace free_exam_ai {
// The block types the helper offers, in its order.
const QList<FreeQuestionType> &offeredTypes();
// Nothing when the answer is not an object or a value has the wrong kind.
std::optional<FreeExamBlock> blockFromAnswer(const Json &answer, FreeQuestionType type, int itemCount);
}  // namespace free_exam_ai
