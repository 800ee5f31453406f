#include "exam_generator/exam_studio_look.h"

#include <QAbstractButton>

#include "platform/ui/app_theme.h"

namespace exam_generator {
void styleFilledButton(QAbstractButton *button, const QColor &fill, const QColor &text, int radius) {
  button->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; border: none; border-radius: %3px;"
                                       " padding: 4px 12px; font-weight: bold; }"
                                       "QAbstractButton:disabled { background: %4; }"
                                       "QToolButton::menu-indicator { image: none; width: 0; }")
                            .arg(fill.name(), text.name(), QString::number(radius), fill.lighter(150).name()));
}

void stylePill(QAbstractButton *button, bool selected) {
  const ThemeColors c = AppTheme::current();
  styleFilledButton(button, selected ? c.brand : c.pill, selected ? c.onBrand : c.onPill, 14);
}
}  // namespace exam_generator
