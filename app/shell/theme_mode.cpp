#include "shell/theme_mode.h"

#include <QGuiApplication>
#include <QPalette>

Observable<ThemeMode> &ThemeModeController::themeModeNotifier() {
  static Observable<ThemeMode> mode{ThemeMode::light};
  return mode;
}

ThemeMode ThemeModeController::parse(const QString &stored) {
  if (stored == QStringLiteral("dark")) return ThemeMode::dark;
  if (stored == QStringLiteral("system")) return ThemeMode::system;
  return ThemeMode::light;
}

QString ThemeModeController::name(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::dark:
      return QStringLiteral("dark");
    case ThemeMode::system:
      return QStringLiteral("system");
    case ThemeMode::light:
      break;
  }
  return QStringLiteral("light");
}

bool ThemeModeController::isDark(ThemeMode mode) {
  if (mode == ThemeMode::system) {
    // Qt 6.4 has no colour-scheme hint; a dark window palette means a dark desktop.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
  }
  return mode == ThemeMode::dark;
}

void ThemeModeController::toggle() {
  themeModeNotifier().set(themeModeNotifier().value() == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark);
}
