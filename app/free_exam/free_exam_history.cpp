#include "free_exam/free_exam_history.h"

void FreeExamHistory::record(const FreeExamProject &current) {
  undo_.append(current);
  while (undo_.size() > limit) undo_.removeFirst();
  redo_.clear();
}

std::optional<FreeExamProject> FreeExamHistory::undo(const FreeExamProject &current) {
  if (undo_.isEmpty()) return std::nullopt;
  redo_.append(current);
  return undo_.takeLast();
}

std::optional<FreeExamProject> FreeExamHistory::redo(const FreeExamProject &current) {
  if (redo_.isEmpty()) return std::nullopt;
  undo_.append(current);
  return redo_.takeLast();
}
