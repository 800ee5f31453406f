/*
 * Shows the exam's verdict as an icon, a line of text and up to two buttons, and keeps it in step
 * with the page state. A page change runs refresh, which validates the exam, asks studioStatus for
 * the verdict and hands over to restyle for the colours. The preview key guards that work, so an
 * unchanged exam is not measured twice. A theme switch runs restyle alone, from the kind stored by
 * the last refresh.
 */
#include "exam_generator/exam_studio_status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_layout_actions.h"
#include "exam_generator/exam_preview_renderer.h"
#include "exam_generator/quality_audit_sheet.h"
#include "exam_generator/exam_studio_status.h"
#include "exam_pdf/exam_page_fitter.h"
#include "exam_pdf/exam_quality_validator.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

using namespace exam_generator;

ExamStudioStatusBar::ExamStudioStatusBar(AiExamGeneratorPageState &page, QWidget *parent)
    : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("studioStatusBar"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 12, 6);
  icon_ = new QLabel(this);
  text_ = new ElidedLabel({}, this);
  text_->setObjectName(QStringLiteral("studioStatusText"));
  setTextRole(text_, TextRole::label);
  row->addWidget(icon_);
  row->addWidget(text_, 1);
  autoFit_ = new QPushButton(QStringLiteral("ملاءمة تلقائية ⚡"), this);
  autoFit_->setObjectName(QStringLiteral("studioAutoFitButton"));
  autoFit_->setCursor(Qt::PointingHandCursor);
  // Hidden until refresh finds a crowded page, since the fit is offered for that state alone.
  autoFit_->hide();
  connect(autoFit_, &QPushButton::clicked, this, &ExamStudioStatusBar::autoFitCrowdedPages);
  row->addWidget(autoFit_);
  details_ = new QPushButton(this);
  details_->setObjectName(QStringLiteral("studioDetailsButton"));
  setStyleRole(details_, StyleRole::text);
  details_->setCursor(Qt::PointingHandCursor);
  // The audit gets the stored report, the one behind the text on screen, and does not validate
  // again.
  connect(details_, &QPushButton::clicked, this,
          [this] { exam_generator::showQualityAuditModal(page_, window(), report_); });
  row->addWidget(details_);
  // The direct refresh call after this fills the bar at once, without waiting for the first
  // change.
  page_.onChange(ExamPageConcern::setup | ExamPageConcern::exam | ExamPageConcern::output, this, [this] { refresh(); });
  refresh();
  AppTheme::onSwitch(this, [this] { restyle(); });
}

QString ExamStudioStatusBar::text() const { return text_->fullText(); }

void ExamStudioStatusBar::refresh() {
  // Dragging the divider or switching steps changes nothing the status reads; only a new
  // exam state (a new preview key) is measured again.
  const QString key = ExamPreviewRenderer::previewKey(page_);
  // With no exam the previous status stays on the bar, and the key is left as it was, so the next
  // exam is still measured.
  if (!page_.exam() || key == measuredKey_) return;
  measuredKey_ = key;
  report_ = ExamQualityValidator::validate(*page_.exam());
  const StudioStatus status = studioStatus(page_.documentContent(), report_);
  kind_ = status.kind;
  text_->setFullText(status.text);
  autoFit_->setVisible(status.kind == StudioStatusKind::crowded);
  details_->setText(status.kind == StudioStatusKind::valid ? QStringLiteral(u"تفاصيل") : QStringLiteral(u"فحص"));
  restyle();
}

// Green when valid, amber (crowded) or red (errors) on the light amber bar otherwise.
void ExamStudioStatusBar::restyle() {
  // The kind is copied into the colour functions handed out below, so a new kind reaches them only
  // through another restyle.
  const StudioStatusKind kind = kind_;
  const auto accentOf = [kind](const ThemeColors &c) {
    return kind == StudioStatusKind::valid ? c.success : kind == StudioStatusKind::crowded ? c.warning : c.danger;
  };
  styleSurface(this, {.fill = [kind](const ThemeColors &c) {
                 return kind == StudioStatusKind::valid ? c.successContainer : c.warningContainer;
               }});
  // The state's colour, deepened on the light bar and lightened on the dark one.
  setLabelColor(
      text_, [accentOf](const ThemeColors &c) { return c.dark ? accentOf(c).lighter(160) : accentOf(c).darker(120); });
  const QString iconName = kind == StudioStatusKind::valid     ? QStringLiteral("verified_user")
                           : kind == StudioStatusKind::crowded ? QStringLiteral("warning")
                                                               : QStringLiteral("error");
  // A pixmap keeps the colours it was painted with, so the icon has to be made again at each theme
  // switch.
  icon_->setPixmap(Icons::pixmap(iconName, accentOf(AppTheme::current()), 20));
}

// Compact per-question tweaks; tweaks of single blocks stay, and undo brings the old ones back.
void ExamStudioStatusBar::autoFitCrowdedPages() {
  // The fit is calculated from the exam that changeLayout passes in, and its result replaces the
  // question adjustments as a whole.
  changeLayout(page_, [](EditableExamState &exam) {
    exam.replaceQuestionAdjustments(ExamLayoutAutofit::calculateAutoFit(AutoFitDensity::compact, exam));
  });
}
