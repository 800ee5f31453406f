#include "exam_pdf_ui/exam_template_selector_frame.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "exam_pdf_ui/exam_template_selector_view.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/overlay_host.h"

namespace {
constexpr int kMaxWidth = 620;
constexpr int kMaxHeight = 740;
constexpr int kSideInset = 20;
constexpr int kEndInset = 24;
}  // namespace

ExamTemplateSelectorFrame::ExamTemplateSelectorFrame(QWidget *parent, ExamTemplateSelectorView *view)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      host_(parent ? OverlayHost::of(parent) : nullptr),
      view_(view) {
  // The dimmed backdrop is a picture of the screen under it, not a see-through window: a
  // desktop without a compositor shows a see-through window as black.
  setWindowModality(Qt::WindowModal);
  setLayoutDirection(Qt::RightToLeft);
  view_->setParent(this);
  if (host_) new HostResizeWatcher(host_, this, [this] { coverHost(); });
  coverHost();
}

void ExamTemplateSelectorFrame::coverHost() {
  QRect area;
  if (host_) {
    area = QRect(host_->mapToGlobal(QPoint(0, 0)), host_->size());
  } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) setGeometry(area);
  if (host_ && host_->isVisible()) backdrop_ = host_->grab();
}

void ExamTemplateSelectorFrame::placeView() {
  const int width = std::max(0, std::min(kMaxWidth, this->width() - 2 * kSideInset));
  const int room = std::max(0, std::min(kMaxHeight, height() - 2 * kEndInset));
  const int height = std::min(room, view_->naturalHeight(width));
  view_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void ExamTemplateSelectorFrame::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  coverHost();
  placeView();
}

void ExamTemplateSelectorFrame::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  placeView();
}

void ExamTemplateSelectorFrame::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (!backdrop_.isNull()) painter.drawPixmap(rect(), backdrop_);
  painter.fillRect(rect(), pictureVeil(0.54));
}

void ExamTemplateSelectorFrame::mousePressEvent(QMouseEvent *event) {
  if (!view_->geometry().contains(event->position().toPoint())) {
    reject();
    return;
  }
  QDialog::mousePressEvent(event);
}
