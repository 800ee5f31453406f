#include "exam_generator/exam_layout_actions.h"

#include "exam_generator/ai_exam_generator_page_state.h"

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

bool canUndoLayout(const AiExamGeneratorPageState &page) { return page.history().canUndo(); }
bool canRedoLayout(const AiExamGeneratorPageState &page) { return page.history().canRedo(); }
void undoLayout(AiExamGeneratorPageState &page) { page.undoLayout(); }
void redoLayout(AiExamGeneratorPageState &page) { page.redoLayout(); }

}  // namespace exam_generator
