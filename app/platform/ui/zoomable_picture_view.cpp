#include "platform/ui/zoomable_picture_view.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

ZoomablePictureView::ZoomablePictureView(const QImage &picture, PictureZoomLimit limit, QWidget *parent)
    : QGraphicsView(parent), limit_(limit) {
  auto *scene = new QGraphicsScene(this);
  item_ = scene->addPixmap(QPixmap::fromImage(picture));
  item_->setTransformationMode(Qt::SmoothTransformation);
  setScene(scene);
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setRenderHint(QPainter::SmoothPixmapTransform);
  setFrameShape(QFrame::NoFrame);
}

double ZoomablePictureView::scale() const { return transform().m11(); }

void ZoomablePictureView::zoomBy(double factor) {
  const double most = limit_.ofFittedSize ? fitted_ * limit_.most : std::max(limit_.most, fitted_);
  const double wanted = std::clamp(scale() * factor, std::min(fitted_, 1.0), most);
  if (wanted <= 0) return;
  setTransform(QTransform::fromScale(wanted, wanted));
  userZoomed_ = true;
}

void ZoomablePictureView::fitToWindow() {
  const QSizeF picture = item_->boundingRect().size();
  const QSize room = viewport()->size();
  if (picture.isEmpty() || room.isEmpty()) return;
  fitted_ = std::min(room.width() / picture.width(), room.height() / picture.height());
  setTransform(QTransform::fromScale(fitted_, fitted_));
  centerOn(item_);
  userZoomed_ = false;
}

void ZoomablePictureView::wheelEvent(QWheelEvent *event) {
  const int steps = event->angleDelta().y() / 120;
  if (steps == 0) return;
  zoomBy(std::pow(step, steps));
  event->accept();
}

void ZoomablePictureView::resizeEvent(QResizeEvent *event) {
  QGraphicsView::resizeEvent(event);
  if (!userZoomed_) fitToWindow();
}

void ZoomablePictureView::showEvent(QShowEvent *event) {
  QGraphicsView::showEvent(event);
  if (!userZoomed_) fitToWindow();
}

#include "moc_zoomable_picture_view.cpp"
