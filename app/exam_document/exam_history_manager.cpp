#include "exam_document/exam_history_manager.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_page_layout.h"

void ExamHistoryManager::recordSnapshot(const ExamPageLayout &layout) {
  undoStack.append(layout.snapshot());
  while (undoStack.size() > historyLimit && !undoStack.isEmpty()) undoStack.removeFirst();
  redoStack.clear();
}

void ExamHistoryManager::recordSnapshot(const EditableExamState &state) { recordSnapshot(state.pageLayout()); }

std::optional<ExamLayoutSnapshot> ExamHistoryManager::undo(const ExamPageLayout &layout) {
  if (undoStack.isEmpty()) return std::nullopt;
  redoStack.append(layout.snapshot());
  return undoStack.takeLast();
}

std::optional<ExamLayoutSnapshot> ExamHistoryManager::redo(const ExamPageLayout &layout) {
  if (redoStack.isEmpty()) return std::nullopt;
  undoStack.append(layout.snapshot());
  return redoStack.takeLast();
}

std::optional<ExamLayoutSnapshot> ExamHistoryManager::undo(const EditableExamState &state) {
  return undo(state.pageLayout());
}

std::optional<ExamLayoutSnapshot> ExamHistoryManager::redo(const EditableExamState &state) {
  return redo(state.pageLayout());
}
