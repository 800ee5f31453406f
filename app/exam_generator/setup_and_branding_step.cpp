#include "exam_generator/setup_and_branding_step.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/branding_section.h"
#include "exam_generator/editor_sections.h"
#include "exam_generator/setup_scope_card.h"
#include "exam_generator/setup_step_rules.h"
#include "exam_generator/setup_template_card.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/style_role.h"

SetupAndBrandingStep::SetupAndBrandingStep(AiExamGeneratorPageState &page, int questionSectionCount, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("setupAndBrandingStep"));
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The cards sit on the page's own colour.
  auto *list = new CardFrame(scroll, 0);
  list->setFill([](const ThemeColors &c) { return c.background; });
  list->setBorder({});
  list->setObjectName(QStringLiteral("setupStepList"));
  auto *cards = new QVBoxLayout(list);
  cards->setContentsMargins(14, 14, 14, 14);
  cards->setSpacing(12);
  scope_ = new SetupScopeCard(page, list);
  template_ = new SetupTemplateCard(page, list);
  branding_ = static_cast<BrandingSection *>(exam_generator::buildCollapsibleBrandingSection(page, list));
  cards->addWidget(scope_);
  cards->addWidget(template_);
  cards->addWidget(branding_);
  cards->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);

  auto *bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("setupBottomBar"));
  styleSurface(bar, {.fill = [](const ThemeColors &c) { return c.surface; },
                     .lines = Qt::TopEdge,
                     .line = [](const ThemeColors &c) { return c.outlineVariant; }});
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(10);
  questions_ = new QPushButton(QStringLiteral(u"الأسئلة (%1) ←").arg(questionSectionCount), bar);
  questions_->setObjectName(QStringLiteral("questionsStepButton"));
  preview_ = new QPushButton(QStringLiteral(u"معاينة A4"), bar);
  preview_->setObjectName(QStringLiteral("previewStepButton"));
  setStyleRole(preview_, StyleRole::text);
  for (QPushButton *button : {questions_, preview_}) {
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(42);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }
  row->addWidget(questions_, 3);
  row->addWidget(preview_, 2);
  column->addWidget(bar);

  connect(questions_, &QPushButton::clicked, this, [&page] { exam_generator::goToQuestionsStep(page); });
  connect(preview_, &QPushButton::clicked, this, [&page] { exam_generator::goToPreviewStep(page); });
  page.onChange(ExamPageConcern::setup | ExamPageConcern::exam, scope_, [this] { scope_->refresh(); });
  page.onChange(ExamPageConcern::exam | ExamPageConcern::output, template_, [this] { template_->refresh(); });
  // Another grade or level has another number of question sections.
  page.onChange(ExamPageConcern::setup | ExamPageConcern::exam, questions_, [this, &page] {
    questions_->setText(QStringLiteral(u"الأسئلة (%1) ←").arg(exam_generator::questionSectionCount(page)));
  });
}

namespace exam_generator {
QWidget *buildSetupAndBrandingStep(AiExamGeneratorPageState &page, int questionSectionCount, QWidget *parent) {
  return new SetupAndBrandingStep(page, questionSectionCount, parent);
}
}  // namespace exam_generator

#include "moc_setup_and_branding_step.cpp"
