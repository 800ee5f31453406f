// Undo and redo of the teacher's layout choices: a snapshot is recorded before each change.
#pragma once
#include "exam_document/exam_layout_snapshot.h"
#include <QList>
#include <optional>

class EditableExamState;
class ExamPageLayout;

class ExamHistoryManager {
 public:
  int historyLimit = 30;
  QList<ExamLayoutSnapshot> undoStack;  // newest last
  QList<ExamLayoutSnapshot> redoStack;  // newest last

  void recordSnapshot(const ExamPageLayout &layout);
  // The snapshot to restore, or none when there is nothing to go back (or forward) to.
  std::optional<ExamLayoutSnapshot> undo(const ExamPageLayout &layout);
  std::optional<ExamLayoutSnapshot> redo(const ExamPageLayout &layout);
  // The same, for the layout of an exam being edited.
  void recordSnapshot(const EditableExamState &state);
  std::optional<ExamLayoutSnapshot> undo(const EditableExamState &state);
  std::optional<ExamLayoutSnapshot> redo(const EditableExamState &state);
  bool canRedo() const { return !redoStack.isEmpty(); }
};
