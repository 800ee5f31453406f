#include "exam_generator/exam_bottom_action_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_pdf_actions.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/icons.h"

using namespace exam_generator;

namespace {
QIcon spinnerFrame(int angle) {
  QPixmap picture(20, 20);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(AppTheme::current().onBrand, 2.4, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(QRectF(3, 3, 14, 14), -angle * 16, 270 * 16);
  return QIcon(picture);
}
// Icon and label side by side in the middle of a button that takes its share of the row.
QToolButton *wideButton(const QString &label, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setText(label);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setFixedHeight(44);
  button->setIconSize({20, 20});
  return button;
}
}  // namespace

ExamBottomActionBar::ExamBottomActionBar(AiExamGeneratorPageState &page, QWidget *parent)
    : QWidget(parent), page_(page), spin_(new QTimer(this)) {
  setObjectName(QStringLiteral("examBottomBar"));
  setAttribute(Qt::WA_StyledBackground);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);

  save_ = wideButton(QStringLiteral(u"حفظ PDF في الهاتف"), this);
  save_->setObjectName(QStringLiteral("savePdfButton"));
  connect(save_, &QToolButton::clicked, this, [this] { runDetached(savePdfToDownloads(&page_)); });
  row->addWidget(save_, 4);

  print_ = wideButton(QStringLiteral(u"طباعة A4"), this);
  print_->setObjectName(QStringLiteral("printButton"));
  connect(print_, &QToolButton::clicked, this, [this] { runDetached(directPrint(&page_)); });
  row->addWidget(print_, 3);

  share_ = new QToolButton(this);
  share_->setObjectName(QStringLiteral("shareButton"));
  share_->setIconSize({20, 20});
  share_->setFixedSize(44, 44);
  share_->setToolTip(QStringLiteral(u"مشاركة ملف PDF عبر واتساب والتطبيقات"));
  connect(share_, &QToolButton::clicked, this, [this] { runDetached(shareExamPdfFile(&page_)); });
  row->addWidget(share_);

  spin_->setInterval(60);
  connect(spin_, &QTimer::timeout, this, [this] {
    spinAngle_ = (spinAngle_ + 30) % 360;
    save_->setIcon(spinnerFrame(spinAngle_));
  });
  connect(&page_, &AiExamGeneratorPageState::busyChanged, this, &ExamBottomActionBar::refresh);
  styleSurface(this, {.fill = [](const ThemeColors &c) { return c.toolbar; }, .lines = Qt::TopEdge});
  AppTheme::follow(this, [this] { restyle(); });
}

void ExamBottomActionBar::restyle() {
  const ThemeColors c = AppTheme::current();
  setButtonFill(save_, c.brand, c.onBrand, 12);
  print_->setIcon(Icons::icon(QStringLiteral("print"), c.onTonal));
  setButtonFill(print_, c.tonal, c.onTonal, 12);
  share_->setIcon(Icons::icon(QStringLiteral("share"), c.onBrand));
  setButtonFill(share_, c.success, c.onBrand, 12);
  refresh();
}

void ExamBottomActionBar::refresh() {
  save_->setEnabled(!page_.isBusy());
  if (page_.isBusy()) {
    if (!spin_->isActive()) spin_->start();
  } else {
    spin_->stop();
    save_->setIcon(Icons::icon(QStringLiteral("download"), AppTheme::current().onBrand));
  }
}
