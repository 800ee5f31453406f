#include "exam_generator/exam_layout_actions.h"

#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_generator {

void changeLayout(AiExamGeneratorPageState &page, const std::function<void(EditableExamState &)> &change) {
  if (!page._state || !page.isShown()) return;
  page._recordHistory();
  page.setState([&] {
    change(*page._state);
    page._markDirty();
  });
}

QuestionLayoutAdjustment added(const QuestionLayoutAdjustment &a, const QuestionLayoutChanges &d) {
  return {a.offsetY + d.offsetY.value_or(0.0),
          a.offsetX + d.offsetX.value_or(0.0),
          a.fontScaleDelta + d.fontScaleDelta.value_or(0.0),
          a.lineSpacingDelta + d.lineSpacingDelta.value_or(0.0),
          a.passageFontScaleDelta + d.passageFontScaleDelta.value_or(0.0),
          a.passageLineSpacingDelta + d.passageLineSpacingDelta.value_or(0.0)};
}

void nudgeSelectedBlock(AiExamGeneratorPageState &page, const QuestionLayoutChanges &delta) {
  const QString key = page._selectedLayoutBlockKey;
  changeLayout(page, [&](EditableExamState &exam) {
    exam.updateBlockAdjustment(key, [&](QuestionLayoutAdjustment current) { return added(current, delta); });
  });
}

bool canUndoLayout(const AiExamGeneratorPageState &page) { return !page._history.undoStack.isEmpty(); }
bool canRedoLayout(const AiExamGeneratorPageState &page) { return page._history.canRedo(); }

namespace {
void restore(AiExamGeneratorPageState &page, bool forward) {
  if (!page._state) return;
  page.setState([&] {
    const std::optional<ExamLayoutSnapshot> snapshot =
        forward ? page._history.redo(*page._state) : page._history.undo(*page._state);
    if (!snapshot) return;
    page._state->restoreLayout(*snapshot);
    page._markDirty();
  });
}
}  // namespace

void undoLayout(AiExamGeneratorPageState &page) { restore(page, false); }
void redoLayout(AiExamGeneratorPageState &page) { restore(page, true); }

}  // namespace exam_generator
