/*
 * Builds the generator's navy bar and connects its buttons to the page state. The AI button and
 * the menu entries open sheets, start the export or hand the exam over, while the layout switch
 * flips the page between two layouts. The bar keeps no copy of the exam: refresh reads the summary
 * and the layout from the page whenever a registered concern changes. A theme change goes through
 * restyle, which redraws the menu icon and then refreshes the rest.
 */
#include "exam_generator/exam_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/ai_exam_generator_sheet.h"
#include "exam_generator/blocks_manager_sheet.h"
#include "exam_generator/exam_studio_tour_dialog.h"
#include "exam_generator/quality_audit_sheet.h"
#include "exam_generator/exam_pdf_actions.h"
#include "exam_generator/free_exam_hand_over.h"
#include "platform/core/brand_colors.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"

using namespace exam_generator;

ExamTitleBar::ExamTitleBar(AiExamGeneratorPageState &page, QWidget *parent)
    : PageAppBar(QStringLiteral(u"مولد الامتحانات الاحترافي"), parent, Back::none), page_(page) {
  setObjectName(QStringLiteral("examTitleBar"));
  // The brand's navy in both modes, as the studio's own bar.
  setFill(QColor(BrandColors::navy));
  QHBoxLayout *row = this->row();
  summary_ = new ElidedLabel;
  // An English line under an Arabic title still starts on the reading side.
  summary_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  setSubtitleLabel(summary_);

  auto *ai = new QToolButton(this);
  ai->setObjectName(QStringLiteral("titleAiButton"));
  ai->setText(QStringLiteral(u"توليد AI"));
  ai->setIcon(Icons::icon(QStringLiteral("auto_awesome"), AppTheme::current().brandAccent));
  ai->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setTextRole(ai, TextRole::label);
  // window() is asked at the click, so the dialog belongs to the window the bar sits in at that
  // moment.
  connect(ai, &QToolButton::clicked, this, [this] { showAiExamGeneratorDialog(page_, window()); });
  row->addWidget(ai);

  layoutSwitch_ = new QToolButton(this);
  layoutSwitch_->setObjectName(QStringLiteral("layoutSwitch"));
  layoutSwitch_->setIconSize({22, 22});
  layoutSwitch_->setAutoRaise(true);
  // The click only changes the page's layout; the button's icon and tooltip are set in refresh,
  // which is registered for the page's changes below.
  connect(layoutSwitch_, &QToolButton::clicked, this, [this] {
    page_.setWorkspaceLayout(page_.workspaceLayout() == StudioWorkspaceLayout::guidedStudio
                                 ? StudioWorkspaceLayout::splitSynchronized
                                 : StudioWorkspaceLayout::guidedStudio);
  });
  row->addWidget(layoutSwitch_);

  auto *options = new QToolButton(this);
  options_ = options;
  options->setObjectName(QStringLiteral("studioOptions"));
  options->setIconSize({22, 22});
  options->setAutoRaise(true);
  options->setToolTip(QStringLiteral(u"خيارات الاستوديو المتقدمة"));
  // A press opens the menu straight away, as the button has no action of its own.
  options->setPopupMode(QToolButton::InstantPopup);
  auto *menu = new QMenu(options);
  QAction *exportAll = menu->addAction(QStringLiteral(u"تصدير 4 نماذج (A/B/C/D) PDF"));
  // The data string identifies an entry apart from its Arabic label, so the label can be reworded
  // without changing it.
  exportAll->setData(QStringLiteral("export_abcd"));
  connect(exportAll, &QAction::triggered, this, [this] { runDetached(exportAllFourModelsPdf(&page_, this)); });
  // The helper refers to the local menu, which is fine because it is only used within this
  // constructor; the actions it connects are copied and capture just the bar.
  const auto addEntry = [&](const QString &label, const char *value, auto action) {
    QAction *entry = menu->addAction(label);
    entry->setData(QString::fromLatin1(value));
    connect(entry, &QAction::triggered, this, action);
  };
  addEntry(QStringLiteral(u"دليل استخدام المولد"), "tour", [this] { showLibrarianExamStudioTour(window()); });
  addEntry(QStringLiteral(u"فحص مطابقة المواصفات 2026/2027"), "audit",
           [this] { showQualityAuditOfCurrentExam(page_, window()); });
  addEntry(QStringLiteral(u"مدير البلوكات والصفحات"), "blocks",
           [this] { openBlocksManagerModal(page_, window(), AppTheme::isDark()); });
  addEntry(QStringLiteral(u"نقل لمحرر البناء الحر (صور وخطوط)"), "free", [this] {
    // Without an exam there is no document to hand over, so the entry does nothing. Otherwise the
    // model now selected goes along, both as the model B flag and as its letter.
    if (!page_.exam()) return;
    free_exam_hand_over::open(page_.documentContent(page_.isModelB(), page_.modelLetter()));
  });
  options->setMenu(menu);
  row->addWidget(options);

  page_.onChange(ExamPageConcern::setup | ExamPageConcern::exam | ExamPageConcern::view, this, [this] { refresh(); });
  // Must come after both buttons exist, because restyle and the refresh inside it use options_ and
  // layoutSwitch_.
  AppTheme::follow(this, [this] { restyle(); });
}

// Light icons on the brand bar; the bar's own rules tint a button under the pointer.
void ExamTitleBar::restyle() {
  const ThemeColors c = AppTheme::current();
  options_->setIcon(Icons::icon(QStringLiteral("more_vert"), c.onBrand));
  // The layout icon takes its colour from the theme as well, so a switch of mode has to pass
  // through refresh.
  refresh();
}

// Joins the grade header, the marks and the model letter: "4th Primary (English 4)", 30 and B give
// "4th Primary (English 4) • 30 Marks • Model B". Without an exam the line is empty.
QString ExamTitleBar::summaryLine(const AiExamGeneratorPageState &page) {
  if (!page.exam()) return {};
  return page.exam()->gradeHeaderEn + QStringLiteral(" • ") + QString::number(page.exam()->totalMarks) +
         QStringLiteral(" Marks • Model ") + page.modelLetter();
}

void ExamTitleBar::refresh() {
  summary_->setFullText(summaryLine(page_));
  const bool guided = page_.workspaceLayout() == StudioWorkspaceLayout::guidedStudio;
  const ThemeColors c = AppTheme::current();
  // The icon shows where the click leads, not the present state: the guided layout shows the split
  // icon, the split one the carousel.
  layoutSwitch_->setIcon(Icons::icon(guided ? QStringLiteral("view_split") : QStringLiteral("view_carousel"),
                                     guided ? c.onBrand : c.brandAccent));
  layoutSwitch_->setToolTip(guided ? QStringLiteral(u"التبديل للعرض المقسم (معاينة + تحرير معاً)")
                                   : QStringLiteral(u"العودة للاستوديو المنظم (3 خطوات)"));
}
