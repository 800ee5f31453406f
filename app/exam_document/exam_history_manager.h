// Undo and redo of the teacher's layout choices: a snapshot of the layout (block tweaks and
// pages) is recorded before each layout change, and undo or redo hands back the one to restore.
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

  // Records the current layout; the oldest snapshot beyond the limit is dropped and the redo
  // stack cleared.
  void recordSnapshot(const ExamPageLayout &layout);
  void recordSnapshot(const EditableExamState &state);

  // The layout of the step gone back (or forward) to, or none; the current layout is kept on
  // the other stack.
  std::optional<ExamLayoutSnapshot> undo(const ExamPageLayout &layout);
  std::optional<ExamLayoutSnapshot> redo(const ExamPageLayout &layout);
  std::optional<ExamLayoutSnapshot> undo(const EditableExamState &state);
  std::optional<ExamLayoutSnapshot> redo(const EditableExamState &state);

  bool canUndo() const { return !undoStack.isEmpty(); }
  bool canRedo() const { return !redoStack.isEmpty(); }
};
