#include "booking_screens/booking_photo_viewer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/zoomable_picture_view.h"

BookingPhotoViewer::BookingPhotoViewer(const QImage &picture, const QString &title, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("bookingPhotoViewer"));
  setWindowTitle(title);
  setLayoutDirection(Qt::RightToLeft);
  resize(900, 640);
  // Up to eight of the picture's pixels to one: a receipt's small print can be read.
  view_ = new ZoomablePictureView(picture, {.most = 8.0, .ofFittedSize = false}, this);
  view_->setObjectName(QStringLiteral("bookingPhotoView"));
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
          this, [this] { zoomBy(ZoomablePictureView::step); });
  connect(button(QStringLiteral("photoZoomOut"), QStringLiteral("−"), QStringLiteral(u"تصغير")), &QPushButton::clicked,
          this, [this] { zoomBy(1 / ZoomablePictureView::step); });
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

double BookingPhotoViewer::scale() const { return view_->scale(); }

double BookingPhotoViewer::fittedScale() const { return view_->fittedScale(); }

void BookingPhotoViewer::zoomBy(double factor) { view_->zoomBy(factor); }

void BookingPhotoViewer::fitToWindow() { view_->fitToWindow(); }

#include "moc_booking_photo_viewer.cpp"
