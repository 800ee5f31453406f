#include "platform/ui/accent_button_look.h"

#include <QAbstractButton>
#include <QPointer>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"

namespace {

QColor textColor(const ThemeColors &c, const QColor &accent, AccentLook look) {
  switch (look) {
    // The theme's primary is light in the dark theme: its own text colour keeps the label legible.
    case AccentLook::filled: return accent == c.primary ? c.onPrimary : c.onBrand;
    case AccentLook::neutral: return c.onSurface;
    default: return c.dark ? accent.lighter(150) : accent;
  }
}

QString lookSheet(const ThemeColors &c, const QColor &accent, AccentLook look, int radius) {
  const auto rgba = styleSheetColor;
  const QString text = rgba(textColor(c, accent, look));
  QString fill;
  QString border;
  switch (look) {
    case AccentLook::filled:
      fill = rgba(accent);
      border = rgba(accent);
      break;
    case AccentLook::tinted:
      fill = rgba(withAlpha(accent, c.dark ? 0.22 : 0.10));
      border = rgba(withAlpha(accent, 0.55));
      break;
    case AccentLook::outlined:
      fill = QStringLiteral("transparent");
      border = rgba(accent);
      break;
    case AccentLook::neutral:
      fill = rgba(c.surface);
      border = rgba(c.outlineVariant);
      break;
  }
  return QStringLiteral(
             "QAbstractButton{background:%1;color:%2;border:1px solid %3;border-radius:%4px;padding:6px 10px;"
             "font-weight:700}"
             "QAbstractButton:disabled{background:%5;color:%6;border:1px solid transparent}")
      .arg(fill, text, border, QString::number(radius), rgba(c.pill), rgba(c.onSurfaceVariant));
}

}  // namespace

namespace {

void restyle(QAbstractButton *button) {
  const ThemeColors c = AppTheme::current();
  const auto accent = button->property("accentColor").value<QColor>();
  const auto look = static_cast<AccentLook>(button->property("accentLook").toInt());
  button->setStyleSheet(lookSheet(c, accent, look, button->property("accentRadius").toInt()));
  const QString iconName = button->property("accentIcon").toString();
  if (!iconName.isEmpty()) {
    QIcon icon = Icons::icon(iconName, textColor(c, accent, look), 18);
    icon.addPixmap(Icons::pixmap(iconName, c.onSurfaceVariant, 18), QIcon::Disabled);
    button->setIcon(icon);
  }
}

}  // namespace

void applyAccentLook(QAbstractButton *button, const QColor &accent, AccentLook look, const QString &iconName,
                     int radius) {
  if (!button) return;
  // The look lives in properties, so one follower per button serves every later call.
  button->setProperty("accentLook", static_cast<int>(look));
  button->setProperty("accentColor", accent);
  button->setProperty("accentRadius", radius);
  button->setProperty("accentIcon", iconName);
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
