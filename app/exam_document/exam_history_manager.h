// Undo and redo of the teacher's changes: a step is recorded before each change. A layout step
// keeps the layout (block tweaks and pages) as it was; an edit step keeps the whole exam as it
// was, and undoing it puts back its questions (titles, marks and chosen items) while the
// header, the settings and the layout stay as they are now.
#pragma once
#include "exam_document/exam_layout_snapshot.h"
#include <QList>
#include <memory>
#include <optional>

class EditableExamState;
class ExamPageLayout;

// One step of the history. Its layout part is always filled; examBefore only for an edit.
struct ExamHistoryStep : ExamLayoutSnapshot {
  std::shared_ptr<const EditableExamState> examBefore;
};

class ExamHistoryManager {
 public:
  int historyLimit = 30;
  QList<ExamHistoryStep> undoStack;  // newest last
  QList<ExamHistoryStep> redoStack;  // newest last

  // A layout step.
  void recordSnapshot(const ExamPageLayout &layout);
  void recordSnapshot(const EditableExamState &state);
  // An edit of the exam's questions.
  void recordEdit(const EditableExamState &state);

  // Takes the exam one step back (or forward again): a layout step restores its layout, an edit
  // step its questions. False when there is nothing to go back (or forward) to.
  bool undoStep(EditableExamState &state);
  bool redoStep(EditableExamState &state);

  // For callers that restore a layout themselves: the layout of the step gone back (or
  // forward) to, or none. An edit step taken this way leaves the questions as they are.
  std::optional<ExamLayoutSnapshot> undo(const ExamPageLayout &layout);
  std::optional<ExamLayoutSnapshot> redo(const ExamPageLayout &layout);
  std::optional<ExamLayoutSnapshot> undo(const EditableExamState &state);
  std::optional<ExamLayoutSnapshot> redo(const EditableExamState &state);

  // Drops every edit step: once the exam is built anew, their questions belong to another exam.
  void forgetEdits();

  bool canUndo() const { return !undoStack.isEmpty(); }
  bool canRedo() const { return !redoStack.isEmpty(); }

 private:
  void push(QList<ExamHistoryStep> &stack, ExamHistoryStep step) const;
  bool step(QList<ExamHistoryStep> &from, QList<ExamHistoryStep> &to, EditableExamState &state);
};
