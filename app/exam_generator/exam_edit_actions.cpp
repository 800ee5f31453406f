#include "exam_generator/exam_edit_actions.h"

#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_generator {

void editExam(AiExamGeneratorPageState &page, const std::function<void(EditableExamState &)> &change) {
  page.editExam(change);
}

}  // namespace exam_generator
