#include "platform/ui/gradient_card.h"

#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"

GradientCard::GradientCard(QList<ColorRole> stops, From from, QWidget *parent, int radius)
    : QFrame(parent), stops_(std::move(stops)), from_(from), text_(fixed(Qt::white)), radius_(radius) {
  setAttribute(Qt::WA_StyledBackground);
  AppTheme::follow(this, [this] { restyle(); });
}

void GradientCard::setTextColor(ColorRole text) {
  text_ = std::move(text);
  restyle();
}

GradientCard::ColorRole GradientCard::fixed(const QColor &color) {
  return [color](const ThemeColors &) { return color; };
}

QList<QColor> GradientCard::stopColors() const {
  QList<QColor> colors;
  const ThemeColors &theme = AppTheme::current();
  const QColor text = text_ ? text_(theme) : QColor();
  for (const ColorRole &stop : stops_) {
    // A catalogue's or a tier's colour is deepened (or lightened under dark text) just as far as
    // the card's text needs to read on every part of the card.
    const QColor given = stop(theme);
    QColor shown = text.isValid() ? fillUnder(text, given) : given;
    shown.setAlpha(given.alpha());
    colors.append(shown);
  }
  return colors;
}

void GradientCard::restyle() {
  const QList<QColor> colors = stopColors();
  QString gradient;
  if (colors.size() == 1) {
    gradient = styleSheetColor(colors.first());
  } else if (!colors.isEmpty()) {
    gradient = from_ == From::topLeft    ? QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1")
               : from_ == From::topRight ? QStringLiteral("qlineargradient(x1:1, y1:0, x2:0, y2:1")
                                         : QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0");
    for (qsizetype i = 0; i < colors.size(); ++i)
      gradient +=
          QStringLiteral(", stop:%1 %2").arg(double(i) / double(colors.size() - 1)).arg(styleSheetColor(colors[i]));
    gradient += QLatin1Char(')');
  } else {
    gradient = QStringLiteral("transparent");
  }
  // The type selector keeps the fill to the card: frames inside do not repeat it.
  QString sheet =
      QStringLiteral("GradientCard { border: none; border-radius: %1px; background: %2; }").arg(radius_).arg(gradient);
  if (text_)
    sheet += QStringLiteral(" GradientCard QLabel { color: %1; }").arg(styleSheetColor(text_(AppTheme::current())));
  setStyleSheet(sheet);
}

#include "moc_gradient_card.cpp"
