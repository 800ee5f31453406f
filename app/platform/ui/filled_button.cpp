#include "platform/ui/filled_button.h"

#include <QAbstractButton>

#include "platform/ui/app_theme.h"

void setButtonFill(QAbstractButton *button, const QColor &fill, const QColor &text, int radius) {
  button->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; border: none; border-radius: %3px;"
                                       " padding: 4px 12px; font-weight: bold; }"
                                       "QAbstractButton:disabled { background: %4; }"
                                       "QToolButton::menu-indicator { image: none; width: 0; }")
                            .arg(fill.name(), text.name(), QString::number(radius), fill.lighter(150).name()));
}

void setButtonGradient(QAbstractButton *button, const QColor &from, const QColor &to, int radius) {
  button->setStyleSheet(QStringLiteral("QAbstractButton { color: white; font-weight: 700; border: none; border-radius: %3px; padding: 10px;"
                                       " text-align: right;"
                                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }")
                            .arg(styleSheetColor(from), styleSheetColor(to))
                            .arg(radius));
}
