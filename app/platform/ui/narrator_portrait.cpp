#include "platform/ui/narrator_portrait.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/core/asset_bundle.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"

QPixmap narratorPortrait(int side) {
  QPixmap out(side, side);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient ring(0, 0, side, side);
  ring.setColorAt(0, QColor(BrandColors::navy));
  ring.setColorAt(1, QColor(BrandColors::red));
  painter.setBrush(ring);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(0, 0, side, side);
  const int inset = std::max(3, side / 24);
  const QPixmap face(AssetBundle::path(QStringLiteral("images/teacher_avatar.png")));
  QPainterPath clip;
  clip.addEllipse(QRectF(inset, inset, side - 2 * inset, side - 2 * inset));
  painter.setClipPath(clip);
  const ThemeColors colors = AppTheme::current();
  if (!face.isNull()) {
    painter.drawPixmap(
        inset, inset,
        face.scaled(side - 2 * inset, side - 2 * inset, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
  } else {
    // Without the narrator's picture, the library's book (drawn: a text mark needs a font that
    // has it) on the ring's own ground.
    painter.fillPath(clip, colors.surface);
    const int mark = side / 2;
    painter.drawPixmap((side - mark) / 2, (side - mark) / 2,
                       Icons::pixmap(QStringLiteral("menu_book"), readableAccent(colors, QColor(BrandColors::navy)),
                                     mark, out.devicePixelRatio()));
  }
  painter.setClipping(false);
  // The presence dot sits on the ring's lower corner, a seventh of the picture across.
  const qreal dot = std::max(10.0, side * 0.146);
  painter.setBrush(colors.success);
  painter.setPen(QPen(colors.surface, 2));
  painter.drawEllipse(QRectF(side - dot - side * 0.0625, side - dot - side * 0.0625, dot, dot));
  return out;
}
