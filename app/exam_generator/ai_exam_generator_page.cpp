#include "exam_generator/ai_exam_generator_page.h"

#include <QTimer>
#include <QVBoxLayout>

#include "exam_generator/editor_sections.h"
#include "exam_generator/exam_bottom_action_bar.h"
#include "exam_generator/exam_control_strip.h"
#include "exam_generator/exam_preview_pane.h"
#include "exam_generator/exam_preview_renderer.h"
#include "exam_generator/exam_split_area.h"
#include "exam_generator/exam_studio_tour_dialog.h"
#include "exam_generator/exam_step_header_bar.h"
#include "exam_generator/exam_title_bar.h"
#include "exam_generator/setup_and_branding_step.h"
#include "platform/ui/app_theme.h"

using namespace exam_generator;

AiExamGeneratorPage::AiExamGeneratorPage(AiExamGeneratorInputs inputs, QWidget *parent)
    : QWidget(parent), state_(new AiExamGeneratorPageState(std::move(inputs), this)) {
  setObjectName(QStringLiteral("aiExamGeneratorPage"));
  setLayoutDirection(Qt::RightToLeft);
  state_->start();
  renderer_ = new ExamPreviewRenderer(*state_, this);

  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  column_->addWidget(new ExamTitleBar(*state_, this));
  column_->addWidget(new ExamBottomActionBar(*state_, this));
  connect(state_, &AiExamGeneratorPageState::viewChanged, this, &AiExamGeneratorPage::rebuildWorkspaceWhenNeeded);
  rebuildWorkspaceWhenNeeded();
}

AiExamGeneratorPage::~AiExamGeneratorPage() { state_->stop(); }

void AiExamGeneratorPage::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (tourChecked_) return;
  tourChecked_ = true;
  QTimer::singleShot(0, this, [this] {
    if (state_->isShown()) checkAutoShowTour(this);
  });
}

void AiExamGeneratorPage::rebuildWorkspaceWhenNeeded() {
  const std::pair<StudioWorkspaceLayout, int> wanted{state_->workspaceLayout(), state_->currentStep()};
  if (builtFor_ == wanted) return;
  builtFor_ = wanted;
  // The old workspace may hold the very button whose tap got us here: it goes once that tap
  // has finished.
  if (workspace_) {
    workspace_->hide();
    workspace_->deleteLater();
  }
  workspace_ = state_->workspaceLayout() == StudioWorkspaceLayout::guidedStudio ? buildGuidedStudio()
                                                                                : buildSplitOrFullPreview();
  column_->insertWidget(1, workspace_, 1);
  renderer_->setActive(state_->workspaceLayout() != StudioWorkspaceLayout::guidedStudio || state_->currentStep() == 2);
}

QWidget *AiExamGeneratorPage::buildGuidedStudio() {
  auto *studio = new QWidget(this);
  auto *column = new QVBoxLayout(studio);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ExamStepHeaderBar(*state_, studio));
  QWidget *body = nullptr;
  switch (state_->currentStep()) {
    case 0:
      body = buildSetupAndBrandingStep(*state_, questionSectionCount(*state_), studio);
      break;
    case 1:
      body = buildQuestionsStep();
      break;
    default:
      body = new ExamPreviewPane(*state_, *renderer_, true, studio);
      break;
  }
  column->addWidget(body, 1);
  return studio;
}

// The questions step comes with the section editors; without them the focused editor pane,
// with its section tabs, serves it.
QWidget *AiExamGeneratorPage::buildQuestionsStep() {
  if (const auto &step = state_->inputs().sectionEditors.questionsStep) return step(*state_, AppTheme::isDark(), this);
  return buildFocusedBottomEditorPane(*state_, AppTheme::isDark(), this);
}

QWidget *AiExamGeneratorPage::buildSplitOrFullPreview() {
  auto *workspace = new QWidget(this);
  auto *column = new QVBoxLayout(workspace);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ExamControlStrip(*state_, workspace));
  if (state_->workspaceLayout() == StudioWorkspaceLayout::fullPreview) {
    column->addWidget(new ExamPreviewPane(*state_, *renderer_, true, workspace), 1);
  } else {
    auto *preview = new ExamPreviewPane(*state_, *renderer_, false, workspace);
    QWidget *editor = buildFocusedBottomEditorPane(*state_, AppTheme::isDark(), workspace);
    column->addWidget(new ExamSplitArea(*state_, preview, editor, workspace), 1);
  }
  return workspace;
}

#include "moc_ai_exam_generator_page.cpp"
