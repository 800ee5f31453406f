#include "exam_generator/exam_layout_actions.h"

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_edit_actions.h"

namespace exam_generator {

void changeLayout(AiExamGeneratorPageState &page, const std::function<void(EditableExamState &)> &change) {
  page.changeExamLayout(change);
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
  const QString key = page.selectedLayoutBlockKey();
  changeLayout(page, [&](EditableExamState &exam) {
    exam.updateBlockAdjustment(key, [&](QuestionLayoutAdjustment current) { return added(current, delta); });
  });
}

// The layout steps share the page's one history with the editors' edit steps: undo here takes
// back whichever came last, so an edit is never skipped over (and lost) by a layout undo.
bool canUndoLayout(const AiExamGeneratorPageState &page) { return canUndoExamStep(page); }
bool canRedoLayout(const AiExamGeneratorPageState &page) { return canRedoExamStep(page); }
void undoLayout(AiExamGeneratorPageState &page) { undoExamStep(page); }
void redoLayout(AiExamGeneratorPageState &page) { redoExamStep(page); }

}  // namespace exam_generator
