#include "platform/ui/accent_button_look.h"

#include <QAbstractButton>
#include <QPointer>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"

namespace {

QString paddingOf(AccentPadding padding) {
  switch (padding) {
    case AccentPadding::roomy:
      return QStringLiteral("9px 14px");
    case AccentPadding::tight:
      return QStringLiteral("0 12px");
    case AccentPadding::none:
      return QStringLiteral("0");
    case AccentPadding::mini:
      return QStringLiteral("3px 8px");
    case AccentPadding::compact:
      break;
  }
  return QStringLiteral("6px 10px");
}

QString lookSheet(const ThemeColors &c, const QColor &accent, AccentLook look, int radius, AccentPadding padding) {
  const auto rgba = styleSheetColor;
  const AccentLookColors colors = accentLookColors(c, accent, look);
  QString hover;
  switch (look) {
    case AccentLook::overlay:
      hover = QStringLiteral("QAbstractButton:hover{background:%1}").arg(rgba(withAlpha(accent, 0.26)));
      break;
    case AccentLook::veil:
      hover = QStringLiteral("QAbstractButton:hover{background:%1}").arg(rgba(QColor(0, 0, 0, 217)));
      break;
    case AccentLook::text:
      hover = QStringLiteral("QAbstractButton:hover{background:%1}").arg(rgba(withAlpha(accent, 0.10)));
      break;
    default:
      break;
  }
  return QStringLiteral(
             "QAbstractButton{background:%1;color:%2;border:1px solid %3;border-radius:%4px;padding:%7;"
             "font-weight:%8}"
             "QAbstractButton:disabled{background:%5;color:%6;border:1px solid transparent}")
             .arg(rgba(colors.fill), rgba(colors.text), rgba(colors.border), QString::number(radius),
                  // A text button stays without fill when it cannot be used; the others take the
                  // kit's disabled fill, on which the quiet text still reads.
                  look == AccentLook::text ? QStringLiteral("transparent") : rgba(c.disabledFill),
                  rgba(c.onSurfaceVariant), paddingOf(padding),
                  padding == AccentPadding::roomy ? QStringLiteral("800") : QStringLiteral("700")) +
         hover + QStringLiteral("QToolButton::menu-indicator{image:none;width:0}");
}

void restyle(QAbstractButton *button) {
  if (button->property("accentLook").toInt() < 0) {
    button->setStyleSheet(QString());
    return;
  }
  const ThemeColors c = AppTheme::current();
  const auto accent = button->property("accentColor").value<QColor>();
  const auto look = static_cast<AccentLook>(button->property("accentLook").toInt());
  const auto padding = static_cast<AccentPadding>(button->property("accentPadding").toInt());
  // Strips restyle their buttons on every change of a page: an unchanged look is left alone.
  const QString sheet = lookSheet(c, accent, look, button->property("accentRadius").toInt(), padding);
  if (button->styleSheet() != sheet) button->setStyleSheet(sheet);
  const QString iconName = button->property("accentIcon").toString();
  if (!iconName.isEmpty()) {
    QIcon icon = Icons::icon(iconName, accentLookColors(c, accent, look).text, 18);
    icon.addPixmap(Icons::pixmap(iconName, c.onSurfaceVariant, 18), QIcon::Disabled);
    button->setIcon(icon);
  }
}

}  // namespace

AccentLookColors accentLookColors(const ThemeColors &c, const QColor &accent, AccentLook look) {
  const QColor none(Qt::transparent);
  switch (look) {
    case AccentLook::filled: {
      // The theme's primary is light in the dark theme: its own text colour keeps the label legible.
      if (accent == c.primary) return {accent, c.onPrimary, accent};
      // A deep accent's fill (navy) would all but vanish on the dark surface: it is lifted, like
      // the dark theme's own light primary. A light fill on the light surface (amber, gold) keeps
      // its colour and takes an edge that shows where the button ends.
      const QColor fill = readableFill(c, accent);
      const QColor edge = contrastRatio(fill, c.surface) >= kEdgeContrast ? fill : readableEdge(c, accent);
      return {fill, textOnAccent(c, fill), edge};
    }
    case AccentLook::tinted:
      return {withAlpha(accent, c.dark ? kTintUnderText : 0.10), readableAccent(c, accent), readableEdge(c, accent)};
    case AccentLook::outlined:
      return {none, readableAccent(c, accent), readableAccent(c, accent)};
    case AccentLook::neutral:
      return {c.surface, c.onSurface, c.controlEdge};
    case AccentLook::overlay:
      return {withAlpha(accent, 0.16), accent, none};
    case AccentLook::veil:
      return {QColor(0, 0, 0, 191), accent, none};
    case AccentLook::text:
      break;
  }
  return {none, readableAccent(c, accent), none};
}

void applyAccentLook(QAbstractButton *button, const QColor &accent, AccentLook look, const QString &iconName,
                     int radius, AccentPadding padding) {
  if (!button) return;
  // The look lives in properties, so one follower per button serves every later call.
  button->setProperty("accentLook", static_cast<int>(look));
  button->setProperty("accentColor", accent);
  button->setProperty("accentRadius", radius);
  button->setProperty("accentIcon", iconName);
  button->setProperty("accentPadding", static_cast<int>(padding));
  if (button->property("accentFollowed").toBool()) {
    restyle(button);
    return;
  }
  button->setProperty("accentFollowed", true);
  QPointer<QAbstractButton> guard(button);
  AppTheme::follow(button, [guard] {
    if (guard) restyle(guard);
  });
}

void clearAccentLook(QAbstractButton *button) {
  if (!button) return;
  button->setProperty("accentLook", -1);
  button->setStyleSheet(QString());
}
