// Every change an editor makes to the exam's questions, run the one way: the change inside one
// rebuild of the page, then a refreshed preview. Edits of the questions are not undoable: the
// page's history holds the layout alone.
#pragma once
#include <functional>

class AiExamGeneratorPageState;
class EditableExamState;

namespace exam_generator {

void editExam(AiExamGeneratorPageState &page, const std::function<void(EditableExamState &)> &change);

}  // namespace exam_generator
