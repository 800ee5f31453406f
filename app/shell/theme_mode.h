// The app's theme setting, kept in the preference "theme_mode".
#pragma once
#include <QString>

#include "platform/core/observable.h"

enum class ThemeMode { system, light, dark };

class ThemeModeController {
 public:
  static Observable<ThemeMode> &themeModeNotifier();
  // "dark" and "system" as they are; anything else (a capitalised "Dark" too) is light.
  static ThemeMode parse(const QString &stored);
  static QString name(ThemeMode mode);
  // Dark stays dark; "system" follows the desktop's colour scheme.
  static bool isDark(ThemeMode mode);
  // Light from dark, dark from light or system.
  static void toggle();
};
