// The app's look: light and dark palettes built around the brand navy, one style sheet, the
// "Cairo" family, fixed pixel text sizes (the system text scale has no effect) and right-to-left
// layout. apply may be called again at any time; open widgets restyle at once.
//
// Widgets opt into shared looks with a "role" property: "card", "appBar", "chip" (set by
// ChoiceChips), "danger" (red filled button), "text" (button without fill), "secondaryText".
#pragma once
#include <QApplication>
#include <QColor>
#include <QString>

struct ThemeColors {
  bool dark = false;
  QColor primary;
  QColor onPrimary;
  QColor secondary;
  QColor background;     // screens
  QColor surface;        // cards, sheets, fields
  QColor onSurface;      // main text
  QColor onSurfaceVariant;  // secondary text
  QColor outlineVariant;    // field and chip borders
  QColor appBar;
  QColor selectionTint;  // primary at 14 %
};

// The colour at the given opacity (0..1).
QColor withAlpha(QColor color, double opacity);

class AppTheme {
 public:
  static ThemeColors colors(bool dark);
  static QString styleSheet(const ThemeColors &colors);

  // Registers the bundle's fonts once; the family the app uses: "Cairo" when present, else an
  // installed Arabic-capable family.
  static QString fontFamily();

  static void apply(QApplication &app, bool dark);
  // The mode last applied.
  static bool isDark();

  static constexpr int baseFontPixels = 14;
};
