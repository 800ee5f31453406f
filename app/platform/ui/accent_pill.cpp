#include "platform/ui/accent_pill.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"

void paintAccentPill(QPainter *painter, const QRect &box, const QColor &accent, AccentLook look, int radius,
                     const QString &icon, const QString &text, const QFont &font, Qt::LayoutDirection direction) {
  const ThemeColors theme = AppTheme::current();
  const AccentLookColors colors = accentLookColors(theme, accent, look);
  painter->setPen(colors.border.alpha() == 0 ? QPen(Qt::NoPen) : QPen(colors.border, 1));
  painter->setBrush(colors.fill);
  painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  constexpr int kIcon = 18, kSpace = 6;
  const QFontMetrics metrics(font);
  const int room = box.width() - 20;
  const QString shown =
      metrics.elidedText(text, Qt::ElideRight, std::max(0, room - (icon.isEmpty() ? 0 : kIcon + kSpace)));
  const int textWidth = shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown);
  const int whole = (icon.isEmpty() ? 0 : kIcon) + (icon.isEmpty() || shown.isEmpty() ? 0 : kSpace) + textWidth;
  // Icon first on the reading side: on the right in an Arabic layout.
  const bool rtl = direction == Qt::RightToLeft;
  int start = box.center().x() - whole / 2 + (box.width() % 2 == 0 ? 1 : 0);
  QRect iconBox, textBox;
  if (rtl) {
    const int right = start + whole;
    iconBox = QRect(right - kIcon, box.center().y() - kIcon / 2 + 1, kIcon, kIcon);
    textBox = QRect(start, box.top(), textWidth, box.height());
  } else {
    iconBox = QRect(start, box.center().y() - kIcon / 2 + 1, kIcon, kIcon);
    textBox = QRect(start + whole - textWidth, box.top(), textWidth, box.height());
  }
  if (!icon.isEmpty()) Icons::icon(icon, colors.text, kIcon).paint(painter, iconBox);
  if (!shown.isEmpty()) {
    painter->setPen(colors.text);
    painter->setFont(font);
    painter->drawText(textBox, Qt::AlignCenter, shown);
  }
}
