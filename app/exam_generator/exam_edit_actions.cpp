#include "exam_generator/exam_edit_actions.h"

#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_generator {

bool editExam(AiExamGeneratorPageState &page, const std::function<void(EditableExamState &)> &change) {
  bool changed = false;
  page.update([&] {
    if (page._state) {
      const EditableExamState before = *page._state;
      change(*page._state);
      changed = !(*page._state == before);
      if (changed) page._history.recordEdit(before);
    }
    page._markDirty();
  });
  return changed;
}

bool canUndoExamStep(const AiExamGeneratorPageState &page) { return page._history.canUndo(); }
bool canRedoExamStep(const AiExamGeneratorPageState &page) { return page._history.canRedo(); }

namespace {
void walk(AiExamGeneratorPageState &page, bool forward) {
  if (!page._state) return;
  page.update([&] {
    const bool moved = forward ? page._history.redoStep(*page._state) : page._history.undoStep(*page._state);
    if (moved) page._markDirty();
  });
}
}  // namespace

void undoExamStep(AiExamGeneratorPageState &page) { walk(page, false); }
void redoExamStep(AiExamGeneratorPageState &page) { walk(page, true); }

}  // namespace exam_generator
