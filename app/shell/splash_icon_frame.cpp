#include "shell/splash_icon_frame.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "platform/core/brand_colors.h"
#include "shell/app_icon_picture.h"

namespace {
constexpr qreal kIconRadius = 22;
// The frame's corners follow the icon's, one padding further out.
constexpr qreal kFrameRadius = kIconRadius + SplashIconFrame::padding;
}  // namespace

SplashIconFrame::SplashIconFrame(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("splashIconFrame"));
  const int side = iconSide + 2 * padding + qCeil(2 * borderWidth);
  setFixedSize(side, side);
  auto *shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(30);
  shadow->setOffset(0, 10);
  shadow->setColor(QColor(0, 0, 0, 110));
  setGraphicsEffect(shadow);
}

void SplashIconFrame::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
  painter.setPen(QPen(QColor(BrandColors::amber), borderWidth));
  painter.setBrush(QColor(255, 255, 255, 16));
  painter.drawRoundedRect(frame, kFrameRadius, kFrameRadius);
  const qreal inset = (width() - iconSide) / 2.0;
  if (icon_.isNull() || icon_.devicePixelRatio() != devicePixelRatioF())
    icon_ = roundedAppIcon(iconSide, kIconRadius, devicePixelRatioF());
  painter.drawPixmap(QPointF(inset, inset), icon_);
}
