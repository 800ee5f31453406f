#include "exam_generator/exam_preview_pane.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_pdf_page_viewer.h"
#include "exam_generator/exam_studio_look.h"
#include "exam_generator/exam_studio_status_bar.h"
#include "exam_generator/listening_script_card.h"
#include "exam_generator/question_layout_controller.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"

using namespace exam_generator;

namespace {
struct PreviewMode {
  const char16_t *label;
  ExamPdfExportMode mode;
};
const PreviewMode kModes[] = {
    {u"ورقة الامتحان A4", ExamPdfExportMode::examOnly},
    {u"نموذج الإجابة", ExamPdfExportMode::modelAnswerOnly},
    {u"الامتحان + الإجابة", ExamPdfExportMode::fullPackage},
};
}  // namespace

ExamPreviewPane::ExamPreviewPane(AiExamGeneratorPageState &page, ExamPreviewRenderer &renderer, bool fullForm,
                                 QWidget *parent)
    : QWidget(parent), page_(page), fullForm_(fullForm) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ExamStudioStatusBar(page_, this));

  auto *tools = new QWidget(this);
  tools->setFixedHeight(36);
  auto *toolRow = new QHBoxLayout(tools);
  toolRow->setContentsMargins(8, 2, 8, 2);
  auto *scroller = new QScrollArea(tools);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setWidgetResizable(true);
  auto *pills = new QWidget(scroller);
  auto *pillRow = new QHBoxLayout(pills);
  pillRow->setContentsMargins(0, 0, 0, 0);
  pillRow->setSpacing(6);
  for (const PreviewMode &mode : kModes) {
    auto *pill = new QPushButton(QString::fromUtf16(mode.label), pills);
    pill->setFixedHeight(28);
    pill->setCursor(Qt::PointingHandCursor);
    const ExamPdfExportMode value = mode.mode;
    connect(pill, &QPushButton::clicked, this, [this, value] { choosePreviewMode(page_, value); });
    pillRow->addWidget(pill);
    modePills_.append(pill);
  }
  script_ = new QPushButton(QStringLiteral(u"نص الاستماع للمعلم"), pills);
  script_->setObjectName(QStringLiteral("listeningScriptPill"));
  connect(script_, &QPushButton::clicked, this, [this] { page_.setListeningScriptShown(true); });
  layout_ = new QPushButton(pills);
  layout_->setObjectName(QStringLiteral("layoutPill"));
  connect(layout_, &QPushButton::clicked, this,
          [this] { page_.setLayoutControllerShown(!page_.showLayoutController()); });
  for (QPushButton *pill : {script_, layout_}) {
    pill->setFixedHeight(28);
    pill->setCursor(Qt::PointingHandCursor);
    pillRow->addWidget(pill);
  }
  pillRow->addStretch(1);
  scroller->setWidget(pills);
  toolRow->addWidget(scroller, 1);

  if (page_.workspaceLayout() != StudioWorkspaceLayout::guidedStudio) {
    auto *expand = new QToolButton(tools);
    expand_ = expand;
    expand->setObjectName(QStringLiteral("previewExpandButton"));
    expand->setAutoRaise(true);
    expand->setToolTip(fullForm ? QStringLiteral(u"إظهار لوحة التعديل بالأسفل")
                                : QStringLiteral(u"تكبير المعاينة لملء الشاشة"));
    connect(expand, &QToolButton::clicked, this, [this, fullForm] {
      page_.setWorkspaceLayout(fullForm ? StudioWorkspaceLayout::splitSynchronized
                                        : StudioWorkspaceLayout::fullPreview);
    });
    toolRow->addWidget(expand);
  }
  column->addWidget(tools);
  controller_ = new QuestionLayoutController(page_, AppTheme::isDark(), this);
  column->addWidget(controller_);

  divider_ = new Divider(this);
  column->addWidget(divider_);
  viewer_ = new ExamPdfPageViewer(renderer, this);
  column->addWidget(viewer_, 1);
  // The card's edit button opens the listening sheet of the section editors, when the page has them.
  std::function<void()> editScript;
  if (page_.inputs().sectionEditors.openListeningSheet)
    editScript = [this] {
      if (const auto &open = page_.inputs().sectionEditors.openListeningSheet) open(page_, this);
    };
  scriptCard_ = new ListeningScriptCard(page_, editScript, this);
  column->addWidget(scriptCard_, 1);

  page_.onChange(ExamPageConcern::output | ExamPageConcern::view, this, [this] { refresh(); });
  AppTheme::follow(this, [this] { restyle(); });
}

void ExamPreviewPane::restyle() {
  const ThemeColors c = AppTheme::current();
  if (expand_)
    expand_->setIcon(
        Icons::icon(fullForm_ ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen"), c.primary));
  refresh();
}

void ExamPreviewPane::choosePreviewMode(AiExamGeneratorPageState &page, ExamPdfExportMode mode) {
  page.chooseExportMode(mode);
}

void ExamPreviewPane::refresh() {
  for (int i = 0; i < modePills_.size(); ++i)
    stylePill(modePills_[i], !page_.showListeningScript() && page_.exportMode() == kModes[i].mode);
  stylePill(script_, page_.showListeningScript());
  stylePill(layout_, page_.showLayoutController());
  // The pill's icon says what a press does: the tuning tools, or folding them away.
  const bool open = page_.showLayoutController();
  const ThemeColors c = AppTheme::current();
  layout_->setText(QStringLiteral(u"التخطيط"));
  layout_->setIcon(
      Icons::icon(open ? QStringLiteral("expand_less") : QStringLiteral("tune"), open ? c.onBrand : c.onPill, 16));
  controller_->setVisible(page_.showLayoutController());
  viewer_->setVisible(!page_.showListeningScript());
  scriptCard_->setVisible(page_.showListeningScript());
}
