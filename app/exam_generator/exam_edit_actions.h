// Every change an editor makes to the exam's questions, run the one way: a history step first,
// then the change inside one rebuild of the page, then a refreshed preview. A change that
// leaves the exam as it was leaves no step. Undo and redo walk the page's one history, which
// also holds the layout steps.
#pragma once
#include <functional>

class AiExamGeneratorPageState;
class EditableExamState;

namespace exam_generator {

// Whether the change left the exam different from before (a step was recorded).
bool editExam(AiExamGeneratorPageState &page, const std::function<void(EditableExamState &)> &change);

bool canUndoExamStep(const AiExamGeneratorPageState &page);
bool canRedoExamStep(const AiExamGeneratorPageState &page);
void undoExamStep(AiExamGeneratorPageState &page);
void redoExamStep(AiExamGeneratorPageState &page);

}  // namespace exam_generator
