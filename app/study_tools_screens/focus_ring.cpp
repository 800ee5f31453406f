/*
 * Paints a faint full circle and, over it, an arc whose length follows the fraction last given to
 * setProgress().
 */
#include "study_tools_screens/focus_ring.h"

#include <QPainter>

#include "platform/ui/app_theme.h"

FocusRing::FocusRing(QWidget *parent) : QWidget(parent) { setFixedSize(250, 250); }

void FocusRing::setProgress(double fraction, const QColor &color) {
  fraction_ = std::clamp(fraction, 0.0, 1.0);
  color_ = color;
  update();
}

void FocusRing::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by half the 14-unit pen, so the stroke is not cut off at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(7, 7, -7, -7);
  QPen track(withAlpha(color_, 0.15), 14, Qt::SolidLine, Qt::RoundCap);
  p.setPen(track);
  p.drawEllipse(box);
  QPen arc(color_, 14, Qt::SolidLine, Qt::RoundCap);
  p.setPen(arc);
  // Qt counts sixteenths of a degree, anticlockwise from three o'clock: 0.25 gives -1440, a
  // clockwise quarter from the top.
  p.drawArc(box, 90 * 16, static_cast<int>(-fraction_ * 360 * 16));
}
