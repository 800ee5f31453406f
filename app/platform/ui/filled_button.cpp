#include "platform/ui/filled_button.h"

#include <QAbstractButton>

void setButtonFill(QAbstractButton *button, const QColor &fill, const QColor &text, int radius) {
  button->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; border: none; border-radius: %3px;"
                                       " padding: 4px 12px; font-weight: bold; }"
                                       "QAbstractButton:disabled { background: %4; }"
                                       "QToolButton::menu-indicator { image: none; width: 0; }")
                            .arg(fill.name(), text.name(), QString::number(radius), fill.lighter(150).name()));
}
