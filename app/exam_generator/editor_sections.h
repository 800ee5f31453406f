// The editable sections of the exam being edited, the tab strip over the focused section's
// editor, and the actions of the guided questions step.
#pragma once
#include <QColor>
#include <QList>
#include <QString>

class QPushButton;
class QWidget;
class AiExamGeneratorPageState;

namespace exam_generator {
struct ExamEditorSection {
  int idx = 0;  // 0 is the header and data section
  QString label;
  QColor color;
};

// Built anew on every call, so each label shows its question's marks as they are now.
QList<ExamEditorSection> getEditorSections(const AiExamGeneratorPageState &page);
// The sections that hold questions (all but the header and data section).
int questionSectionCount(const AiExamGeneratorPageState &page);
// The pane refreshes itself whenever the page state changes.
QWidget *buildFocusedBottomEditorPane(AiExamGeneratorPageState &page, bool isDark, QWidget *parent);

// The look shared by the pane's tabs and the questions step's chips: the selected one filled
// with its section's colour, the others outlined.
void styleSectionTab(QPushButton *tab, const ExamEditorSection &section, bool selected);

// The questions step works on the question sections only: every entry but the header.
QList<ExamEditorSection> questionSections(const QList<ExamEditorSection> &sections);

// What the questions step shows, worked out once per build.
struct QuestionsStepControls {
  QList<ExamEditorSection> questions;
  int position = 0;  // of the selected section among the questions
  bool showSwapThisQuestion = false;
  bool showSectionChips = false;
  bool showPrevious = false;
  bool showNext = false;
  bool showPreview = false;
  QString viewToggleLabel;
};
// Moves the selection to the first question when no question carries it (quietly, during the
// build), then says which controls show. No questions: nothing is moved and the step shows the
// focused pane instead.
QuestionsStepControls prepareQuestionsStep(AiExamGeneratorPageState &page, const QList<ExamEditorSection> &sections);

// The questions step's actions, each one screen update; those that change the exam end with
// _markDirty.
void swapAllQuestions(AiExamGeneratorPageState &page);
void swapSelectedQuestion(AiExamGeneratorPageState &page);
void swapQuestionSection(AiExamGeneratorPageState &page, int idx);
void toggleShowAllSections(AiExamGeneratorPageState &page);
void selectEditorSection(AiExamGeneratorPageState &page, int idx);
void selectPreviousQuestion(AiExamGeneratorPageState &page, const QList<ExamEditorSection> &sections);
void selectNextQuestion(AiExamGeneratorPageState &page, const QList<ExamEditorSection> &sections);
void openSetupStep(AiExamGeneratorPageState &page);
void openA4PreviewStep(AiExamGeneratorPageState &page);
}  // namespace exam_generator
