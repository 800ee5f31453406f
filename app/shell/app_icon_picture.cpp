#include "shell/app_icon_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "platform/core/asset_bundle.h"
#include "platform/core/image_codec.h"

QPixmap appIconSource() {
  const QString path = AssetBundle::path(QStringLiteral("images/icon.png"));
  QPixmap icon;
  if (QPixmapCache::find(path, &icon)) return icon;
  icon = QPixmap::fromImage(ImageCodec::readPngFile(path));
  if (!icon.isNull()) QPixmapCache::insert(path, icon);
  return icon;
}

QPixmap roundedAppIcon(int side, qreal radius, qreal devicePixelRatio) {
  const int pixels = qRound(side * devicePixelRatio);
  QPixmap out(pixels, pixels);
  out.setDevicePixelRatio(devicePixelRatio);
  out.fill(Qt::transparent);
  const QPixmap source = appIconSource();
  if (source.isNull()) return out;
  QPainter painter(&out);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
  painter.setClipPath(clip);
  painter.drawPixmap(QRectF(0, 0, side, side),
                     source.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation),
                     QRectF(0, 0, pixels, pixels));
  return out;
}
