#include "booking_screens/booking_stepper.h"

#include <QPainter>
#include <QPainterPath>

#include "booking/booking_progress.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"

BookingStepper::BookingStepper(const QString &status, bool closed, QWidget *parent)
    : QWidget(parent), current_(booking_progress::currentStep(status)), closed_(closed) {
  setObjectName(QStringLiteral("bookingStepper"));
  setMinimumHeight(46);
  AppTheme::onSwitch(this, [this] { update(); });
}

QSize BookingStepper::sizeHint() const { return {320, 46}; }

void BookingStepper::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeColors colors = AppTheme::current();
  const QColor green(ThemeAccents::emerald);
  const QColor grey = colors.outlineVariant;
  const QColor lightRed = withAlpha(QColor(ThemeAccents::alertRed), 0.45);
  const QStringList &labels = booking_progress::stepLabels();
  const int steps = int(labels.size());
  const double cell = double(width()) / steps;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const auto centreX = [&](int i) { return rtl ? width() - cell * (i + 0.5) : cell * (i + 0.5); };
  const double y = 12;
  for (int i = 0; i + 1 < steps; ++i) {
    const bool done = !closed_ && i + 1 <= current_;
    p.setPen(QPen(done ? green : grey, 2));
    p.drawLine(QPointF(centreX(i), y), QPointF(centreX(i + 1), y));
  }
  QFont font = p.font();
  font.setPixelSize(11);
  for (int i = 0; i < steps; ++i) {
    const bool done = !closed_ && i <= current_;
    const bool current = !closed_ && i == current_;
    const double r = current ? 9 : 7;
    const QPointF c(centreX(i), y);
    if (closed_) {
      p.setPen(QPen(lightRed, 2));
      p.setBrush(colors.surface);
    } else if (done) {
      p.setPen(Qt::NoPen);
      p.setBrush(green);
    } else {
      p.setPen(QPen(grey, 2));
      p.setBrush(colors.surface);
    }
    p.drawEllipse(c, r, r);
    if (done) {
      p.setPen(QPen(Qt::white, 1.6));
      QPainterPath tick;
      tick.moveTo(c + QPointF(-r * 0.45, 0));
      tick.lineTo(c + QPointF(-r * 0.1, r * 0.35));
      tick.lineTo(c + QPointF(r * 0.5, -r * 0.35));
      p.setBrush(Qt::NoBrush);
      p.drawPath(tick);
    }
    font.setBold(current);
    p.setFont(font);
    p.setPen(current ? green : colors.onSurfaceVariant);
    p.drawText(QRectF(c.x() - cell / 2, y + 12, cell, 18), Qt::AlignCenter, labels[i]);
  }
}

#include "moc_booking_stepper.cpp"
