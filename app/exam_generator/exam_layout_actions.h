// The layout changes of the layout controller, the blocks manager and the status bar, each run
// the one way: a history snapshot first, then the change inside one rebuild, then a refreshed
// preview. Undo and redo walk that layout history without a step of their own, and put back
// the layout alone.
#pragma once
#include <functional>

class AiExamGeneratorPageState;
class EditableExamState;
struct QuestionLayoutAdjustment;
struct QuestionLayoutChanges;

namespace exam_generator {

void changeLayout(AiExamGeneratorPageState &page, const std::function<void(EditableExamState &)> &change);
// Adds delta to the selected block's adjustment (offsets and deltas are added, not replaced).
void nudgeSelectedBlock(AiExamGeneratorPageState &page, const QuestionLayoutChanges &delta);

bool canUndoLayout(const AiExamGeneratorPageState &page);
bool canRedoLayout(const AiExamGeneratorPageState &page);
void undoLayout(AiExamGeneratorPageState &page);
void redoLayout(AiExamGeneratorPageState &page);

// The selected adjustment plus delta, each given value added to the current one.
QuestionLayoutAdjustment added(const QuestionLayoutAdjustment &current, const QuestionLayoutChanges &delta);

}  // namespace exam_generator
