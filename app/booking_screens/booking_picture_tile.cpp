#include "booking_screens/booking_picture_tile.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "platform/ui/keyboard_press.h"
#include "platform/ui/surface_look.h"
#include "platform/core/detached_task.h"
#include "booking_screens/booking_screens_log.h"
#include "platform/ui/app_theme.h"
#include "teacher_accounts/teacher_picture_loader.h"

BookingPictureTile::BookingPictureTile(const QString &address, QSize size, QWidget *parent,
                                       std::function<QCoro::Task<QString>()> resolve)
    : QWidget(parent), address_(address.trimmed()) {
  setObjectName(QStringLiteral("bookingPictureTile"));
  setCursor(Qt::PointingHandCursor);
  keyboard_press::pressableByKeyboard(this, [this] { emit clicked(); });
  if (size.width() > 0) setFixedWidth(size.width());
  setFixedHeight(size.height());
  AppTheme::follow(this, [this] { update(); });
  runDetached(load(std::move(resolve)));
}

void BookingPictureTile::setOverlayText(const QString &text) {
  overlay_ = text;
  update();
}

QCoro::Task<> BookingPictureTile::load(std::function<QCoro::Task<QString>()> resolve) {
  const QPointer<BookingPictureTile> self(this);
  if (resolve) {
    std::optional<QString> resolved;
    try {
      resolved = co_await resolve();
    } catch (const std::exception &e) {
      qCWarning(lcBookingScreens).noquote() << "BookingPictureTile.resolve error:" << QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    address_ = resolved.value_or(QString()).trimmed();
  }
  QImage image;
  if (!address_.isEmpty()) image = co_await teacher_pictures::load(address_);
  if (!self) co_return;
  picture_ = image;
  state_ = image.isNull() ? State::broken : State::shown;
  update();
  emit stateChanged();
}

void BookingPictureTile::paintEvent(QPaintEvent *) {
  const ThemeColors c = AppTheme::current();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), 10, 10);
  p.setClipPath(clip);
  if (state_ == State::shown) {
    const QSize scaled = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    p.drawImage(target, picture_);
  } else {
    p.fillRect(rect(), c.quiet);
    if (state_ == State::broken) {
      // A framed picture with a stroke across: the picture could not be loaded.
      const int side = std::min(28, std::min(width(), height()) / 2);
      const QRectF mark(rect().center().x() - side / 2.0, rect().center().y() - side / 2.0, side, side * 0.8);
      p.setPen(QPen(c.caption, 2));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(mark, 3, 3);
      p.drawLine(mark.bottomLeft() + QPointF(3, -3), mark.topRight() + QPointF(-3, 3));
    }
  }
  if (!overlay_.isEmpty()) {
    const QRect band(0, height() - 30, width(), 30);
    p.fillRect(band, pictureVeil(0.55));
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, overlay_);
  }
}

void BookingPictureTile::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

#include "moc_booking_picture_tile.cpp"
