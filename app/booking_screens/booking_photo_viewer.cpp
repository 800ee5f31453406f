#include "booking_screens/booking_photo_viewer.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ui/app_theme.h"

namespace {
constexpr double kMostZoom = 8.0;
constexpr double kWheelStep = 1.25;
}  // namespace

// The view turns the wheel into zoom steps around the pointer; dragging pans.
class BookingPhotoZoomView : public QGraphicsView {
 public:
  BookingPhotoZoomView(QGraphicsScene *scene, BookingPhotoViewer *owner) : QGraphicsView(scene, owner), owner_(owner) {}

 protected:
  void wheelEvent(QWheelEvent *event) override {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return;
    owner_->zoomBy(std::pow(kWheelStep, steps));
    event->accept();
  }

 private:
  BookingPhotoViewer *owner_;
};

BookingPhotoViewer::BookingPhotoViewer(const QImage &picture, const QString &title, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("bookingPhotoViewer"));
  setWindowTitle(title);
  setLayoutDirection(Qt::RightToLeft);
  resize(900, 640);
  auto *scene = new QGraphicsScene(this);
  item_ = scene->addPixmap(QPixmap::fromImage(picture));
  item_->setTransformationMode(Qt::SmoothTransformation);
  auto *view = new BookingPhotoZoomView(scene, this);
  view_ = view;
  view_->setObjectName(QStringLiteral("bookingPhotoView"));
  view_->setDragMode(QGraphicsView::ScrollHandDrag);
  view_->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  view_->setRenderHint(QPainter::SmoothPixmapTransform);
  view_->setFrameShape(QFrame::NoFrame);
  AppTheme::follow(view_, [this] { view_->setBackgroundBrush(AppTheme::current().canvas); });
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->addWidget(view_, 1);
  auto *row = new QHBoxLayout;
  const auto button = [&](const QString &name, const QString &label, const QString &tip) {
    auto *b = new QPushButton(label, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    row->addWidget(b);
    return b;
  };
  connect(button(QStringLiteral("photoZoomIn"), QStringLiteral("+"), QStringLiteral(u"تكبير")), &QPushButton::clicked,
          this, [this] { zoomBy(kWheelStep); });
  connect(button(QStringLiteral("photoZoomOut"), QStringLiteral("−"), QStringLiteral(u"تصغير")), &QPushButton::clicked,
          this, [this] { zoomBy(1 / kWheelStep); });
  connect(button(QStringLiteral("photoFit"), QStringLiteral(u"ملء النافذة"), QStringLiteral(u"عرض الصورة كاملة")),
          &QPushButton::clicked, this, [this] { fitToWindow(); });
  row->addStretch(1);
  connect(button(QStringLiteral("photoClose"), QStringLiteral(u"إغلاق"), QString()), &QPushButton::clicked, this,
          &QDialog::accept);
  column->addLayout(row);
}

BookingPhotoViewer *BookingPhotoViewer::open(QWidget *context, const QImage &picture, const QString &title) {
  if (picture.isNull()) return nullptr;
  auto *viewer = new BookingPhotoViewer(picture, title, context ? context->window() : nullptr);
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->setWindowModality(Qt::WindowModal);
  viewer->show();
  return viewer;
}

double BookingPhotoViewer::scale() const { return view_->transform().m11(); }

void BookingPhotoViewer::zoomBy(double factor) {
  // Never smaller than the whole picture, never larger than eight of its pixels to one.
  const double wanted = std::clamp(scale() * factor, std::min(fitted_, 1.0), std::max(kMostZoom, fitted_));
  if (wanted <= 0) return;
  view_->setTransform(QTransform::fromScale(wanted, wanted));
  userZoomed_ = true;
}

void BookingPhotoViewer::fitToWindow() {
  const QSizeF picture = item_->boundingRect().size();
  const QSize room = view_->viewport()->size();
  if (picture.isEmpty() || room.isEmpty()) return;
  fitted_ = std::min(room.width() / picture.width(), room.height() / picture.height());
  view_->setTransform(QTransform::fromScale(fitted_, fitted_));
  view_->centerOn(item_);
  userZoomed_ = false;
}

void BookingPhotoViewer::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  if (!userZoomed_) fitToWindow();
}

void BookingPhotoViewer::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!userZoomed_) fitToWindow();
}

#include "moc_booking_photo_viewer.cpp"
