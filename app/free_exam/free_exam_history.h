// The builder's undo and redo lists: snapshots taken before each change, at most 25, and the
// projects set aside by undo. Undo and redo move one project between the lists, so together
// they never hold more than the limit; only a new change empties the redo list.
#pragma once
#include <QList>
#include <optional>

#include "free_exam/free_exam_project.h"

class FreeExamHistory {
 public:
  static constexpr int limit = 25;

  // Before a change: the current project joins the undo list and the redo list empties.
  void record(const FreeExamProject &current);
  // The project to show instead of current, or nullopt when there is nothing to go back to.
  std::optional<FreeExamProject> undo(const FreeExamProject &current);
  std::optional<FreeExamProject> redo(const FreeExamProject &current);

  bool canUndo() const { return !undo_.isEmpty(); }
  bool canRedo() const { return !redo_.isEmpty(); }
  int undoCount() const { return static_cast<int>(undo_.size()); }
  int redoCount() const { return static_cast<int>(redo_.size()); }

 private:
  QList<FreeExamProject> undo_, redo_;
};
