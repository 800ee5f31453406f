#include "platform/ui/filled_button.h"

#include <QAbstractButton>
#include <algorithm>

#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"

void setButtonFill(QAbstractButton *button, const QColor &fill, const QColor &text, int radius) {
  // The fill is deepened (or lightened under dark text) until the text reads on it; disabled,
  // the button takes the theme's disabled look, which reads too.
  const ThemeColors &c = AppTheme::current();
  button->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; border: none; border-radius: %3px;"
                                       " padding: 4px 12px; font-weight: bold; }"
                                       "QAbstractButton:disabled { background: %4; color: %5; }"
                                       "QToolButton::menu-indicator { image: none; width: 0; }")
                            .arg(styleSheetColor(fillUnder(text, fill)), styleSheetColor(text), QString::number(radius),
                                 styleSheetColor(c.disabledFill), styleSheetColor(c.onSurfaceVariant)));
}

void setButtonGradient(QAbstractButton *button, const ButtonGradient &look, int radius) {
  QString gradient = look.diagonal ? QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1")
                                   : QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0");
  for (qsizetype i = 0; i < look.stops.size(); ++i)
    gradient += QStringLiteral(", stop:%1 %2")
                    .arg(double(i) / double(std::max<qsizetype>(1, look.stops.size() - 1)))
                    .arg(styleSheetColor(fillUnder(Qt::white, look.stops[i])));
  gradient += QLatin1Char(')');
  const QString frame = look.frame.isValid()
                            ? QStringLiteral("%1px solid %2").arg(look.frameWidth).arg(styleSheetColor(look.frame))
                            : QStringLiteral("none");
  // A style sheet's text alignment is mirrored in a right-to-left layout: "left" is the reading side.
  button->setStyleSheet(
      QStringLiteral("QAbstractButton { color: white; font-weight: 800; border: %1; border-radius: %2px; padding: 10px;"
                     " text-align: %3; background: %4; }")
          .arg(frame)
          .arg(radius)
          .arg(look.readingSide ? QStringLiteral("left") : QStringLiteral("center"), gradient));
}
