#include "exam_generator/exam_studio_look.h"

#include <QAbstractButton>

#include "platform/ui/brand_colors.h"

namespace exam_generator {
QColor studioNavy() { return QColor(BrandColors::navy); }
QColor studioAmber() { return QColor(BrandColors::amber); }
QColor studioGreen() { return QColor(BrandColors::success); }

void styleFilledButton(QAbstractButton *button, const QColor &fill, const QColor &text, int radius) {
  button->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; border: none; border-radius: %3px;"
                                       " padding: 4px 12px; font-weight: bold; }"
                                       "QAbstractButton:disabled { background: %4; }"
                                       "QToolButton::menu-indicator { image: none; width: 0; }")
                            .arg(fill.name(), text.name(), QString::number(radius), fill.lighter(150).name()));
}

void stylePill(QAbstractButton *button, bool selected, bool isDark) {
  const QColor fill = selected ? studioNavy() : (isDark ? QColor(0x33, 0x41, 0x55) : QColor(0xE8, 0xEC, 0xF2));
  const QColor text = selected ? Qt::white : (isDark ? QColor(0xE2, 0xE8, 0xF0) : QColor(0x33, 0x41, 0x55));
  styleFilledButton(button, fill, text, 14);
}
}  // namespace exam_generator
