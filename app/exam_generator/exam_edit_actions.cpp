#include "exam_generator/exam_edit_actions.h"

#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_generator {

bool editExam(AiExamGeneratorPageState &page, const std::function<void(EditableExamState &)> &change) {
  return page.editExamStep(change);
}

bool canUndoExamStep(const AiExamGeneratorPageState &page) { return page.history().canUndo(); }
bool canRedoExamStep(const AiExamGeneratorPageState &page) { return page.history().canRedo(); }

void undoExamStep(AiExamGeneratorPageState &page) { page.undoExamStep(); }
void redoExamStep(AiExamGeneratorPageState &page) { page.redoExamStep(); }

}  // namespace exam_generator
