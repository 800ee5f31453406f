#include "exam_document/exam_history_manager.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_page_layout.h"

namespace {
ExamHistoryStep layoutStep(const ExamPageLayout &layout) { return {layout.snapshot(), nullptr}; }

ExamHistoryStep editStep(const EditableExamState &state) {
  return {state.pageLayout().snapshot(), std::make_shared<const EditableExamState>(state)};
}
}  // namespace

void ExamHistoryManager::push(QList<ExamHistoryStep> &stack, ExamHistoryStep step) const {
  stack.append(std::move(step));
  while (stack.size() > historyLimit && !stack.isEmpty()) stack.removeFirst();
}

void ExamHistoryManager::recordSnapshot(const ExamPageLayout &layout) {
  push(undoStack, layoutStep(layout));
  redoStack.clear();
}

void ExamHistoryManager::recordSnapshot(const EditableExamState &state) { recordSnapshot(state.pageLayout()); }

void ExamHistoryManager::recordEdit(const EditableExamState &state) {
  push(undoStack, editStep(state));
  redoStack.clear();
}

bool ExamHistoryManager::step(QList<ExamHistoryStep> &from, QList<ExamHistoryStep> &to, EditableExamState &state) {
  if (from.isEmpty()) return false;
  const ExamHistoryStep target = from.takeLast();
  if (target.examBefore) {
    push(to, editStep(state));
    state.restoreQuestions(*target.examBefore);
  } else {
    push(to, layoutStep(state.pageLayout()));
    state.restoreLayout(target);
  }
  return true;
}

bool ExamHistoryManager::undoStep(EditableExamState &state) { return step(undoStack, redoStack, state); }

bool ExamHistoryManager::redoStep(EditableExamState &state) { return step(redoStack, undoStack, state); }

std::optional<ExamLayoutSnapshot> ExamHistoryManager::undo(const ExamPageLayout &layout) {
  if (undoStack.isEmpty()) return std::nullopt;
  push(redoStack, layoutStep(layout));
  return undoStack.takeLast();
}

std::optional<ExamLayoutSnapshot> ExamHistoryManager::redo(const ExamPageLayout &layout) {
  if (redoStack.isEmpty()) return std::nullopt;
  push(undoStack, layoutStep(layout));
  return redoStack.takeLast();
}

std::optional<ExamLayoutSnapshot> ExamHistoryManager::undo(const EditableExamState &state) {
  return undo(state.pageLayout());
}

std::optional<ExamLayoutSnapshot> ExamHistoryManager::redo(const EditableExamState &state) {
  return redo(state.pageLayout());
}

void ExamHistoryManager::forgetEdits() {
  for (QList<ExamHistoryStep> *stack : {&undoStack, &redoStack})
    stack->removeIf([](const ExamHistoryStep &s) { return s.examBefore != nullptr; });
}
