// The items of a whole-exam AI answer that a paper can print as the AI wrote them. An item is
// taken only whole: a choice item with its question, four distinct options and a key that is one
// of them (by position or by its text in the one answer form), a two-answer item with five
// distinct options and two keys among them, the box of words with answers that are its words,
// and every written item with its texts and its answer given as texts. Every other item is left
// out and counted, never mended (no key moved onto the last option, no options made up), so the
// shape check then judges what the paper really has.
#pragma once
#include <optional>

#include "platform/core/json.h"
#include "services/ai_answer_items.h"

struct ScreenedAiExam {
  Json answer;  // the answer with the items left out removed; everything else as it came
  AiLeftOut leftOut;
};

namespace ai_exam_items {

// One choice item in the exam's shape: "q", four "options", "correct" 0..3 and, when the input
// had one, "tag"; nothing, with the flaw, when it cannot be printed as the AI wrote it.
std::optional<Json> choiceItem(const Json &item, AiItemFlaw *flaw = nullptr);

ScreenedAiExam screened(const Json &answer);

}  // namespace ai_exam_items
