// The actions behind the guided questions step's controls.
#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/editor_sections.h"
#include "exam_generator/exam_edit_actions.h"
#include "platform/ui/snack_bar.h"

namespace exam_generator {

namespace {
constexpr int kSetupStep = 0;
constexpr int kPreviewStep = 2;

qsizetype positionOf(const QList<ExamEditorSection> &questions, int idx) {
  for (qsizetype i = 0; i < questions.size(); ++i) {
    if (questions.at(i).idx == idx) return i;
  }
  return -1;
}
}  // namespace

QList<ExamEditorSection> questionSections(const QList<ExamEditorSection> &sections) {
  QList<ExamEditorSection> questions;
  for (const ExamEditorSection &s : sections) {
    if (s.idx > 0) questions << s;
  }
  return questions;
}

QuestionsStepControls prepareQuestionsStep(AiExamGeneratorPageState &page, const QList<ExamEditorSection> &sections) {
  QuestionsStepControls c;
  c.questions = questionSections(sections);
  if (c.questions.isEmpty()) return c;
  qsizetype position = positionOf(c.questions, page.selectedSectionIdx());
  if (position < 0) {
    page.settleSelectedSection(c.questions.first().idx);
    position = 0;
  }
  const bool all = page.showAllSections();
  const bool last = position == c.questions.size() - 1;
  c.position = static_cast<int>(position);
  c.showSwapThisQuestion = !all;
  c.showSectionChips = !all;
  c.showPrevious = !all && position > 0;
  c.showNext = !all && !last;
  c.showPreview = all || last;
  c.viewToggleLabel = all ? QStringLiteral(u"سؤال بسؤال") : QStringLiteral(u"عرض الكل ☰");
  return c;
}

void swapAllQuestions(AiExamGeneratorPageState &page) {
  editExam(page, [](EditableExamState &exam) { exam.randomizeAllQuestions(); });
  SnackBar::show(QStringLiteral(u"تم توليد تشكيلة أسئلة جديدة بالكامل من البنك بنجاح"), SnackBarKind::success,
                 SnackBar::shortDurationMs);
}

void swapSelectedQuestion(AiExamGeneratorPageState &page) { swapQuestionSection(page, page.selectedSectionIdx()); }

// A unit whose bank holds nothing else for the question puts the same item back.
void swapQuestionSection(AiExamGeneratorPageState &page, int idx) {
  editExam(page, [idx](EditableExamState &exam) { exam.swapEntireQuestionSection(idx); });
}

void toggleShowAllSections(AiExamGeneratorPageState &page) { page.setShowAllSections(!page.showAllSections()); }

void selectEditorSection(AiExamGeneratorPageState &page, int idx) { page.selectSection(idx); }

void selectPreviousQuestion(AiExamGeneratorPageState &page, const QList<ExamEditorSection> &sections) {
  const QList<ExamEditorSection> questions = questionSections(sections);
  const qsizetype position = positionOf(questions, page.selectedSectionIdx());
  if (position > 0) selectEditorSection(page, questions.at(position - 1).idx);
}

void selectNextQuestion(AiExamGeneratorPageState &page, const QList<ExamEditorSection> &sections) {
  const QList<ExamEditorSection> questions = questionSections(sections);
  const qsizetype position = positionOf(questions, page.selectedSectionIdx());
  if (position >= 0 && position + 1 < questions.size()) selectEditorSection(page, questions.at(position + 1).idx);
}

void openSetupStep(AiExamGeneratorPageState &page) { page.goToStep(kSetupStep); }

void openA4PreviewStep(AiExamGeneratorPageState &page) { page.goToStep(kPreviewStep); }

}  // namespace exam_generator
