// The app's look: light and dark palettes built around the brand navy, one style sheet, the
// "Cairo" family, fixed pixel text sizes (the system text scale has no effect) and right-to-left
// layout. apply may be called again at any time; open widgets restyle at once: the palette and
// style sheet reach every widget, and widgets that pick colours from the roles below follow
// the switch (follow / onSwitch).
//
// Widgets opt into the shared looks of the style sheet with setStyleRole (style_role.h): a card,
// the app bar, a chip (ChoiceChips and every checkable pill), the danger, success, text and flat
// buttons, the quiet and error labels, the divider line. A button without a role is the primary
// filled button.
#pragma once
#include <QApplication>
#include <QColor>
#include <QString>
#include <functional>

#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"

struct ThemeColors {
  bool dark = false;
  QColor primary;
  QColor onPrimary;
  QColor secondary;
  QColor background;        // screens
  QColor surface;           // cards, sheets, fields
  QColor onSurface;         // main text
  QColor onSurfaceVariant;  // secondary text
  QColor outlineVariant;    // card borders, dividers, quiet frames
  // The edge of what takes input or a click (a field, a chip, an outlined prompt): it must be
  // found at a glance, so it stands at 3:1 against the surface and the background.
  QColor controlEdge;
  // A disabled button's fill, under secondary text that still reads at 4.5:1.
  QColor disabledFill;
  QColor appBar;
  QColor selectionTint;  // primary at 14 %
  // The ring around what the keyboard is on: at 3:1 against the surface and the background.
  QColor focus;

  // The brand's navy in both modes, for filled buttons, bars and selected pills, with what
  // sits on it; the amber that highlights on it.
  QColor brand;
  QColor onBrand;
  QColor onBrandVariant;  // quieter text on the brand fill
  QColor brandAccent;
  // States: done or valid, crowded or waiting, wrong; each with the fill of a bar that shows it.
  QColor success;
  QColor successContainer;
  QColor onSuccessContainer;
  QColor warning;
  QColor warningContainer;
  QColor danger;
  // Tool bars along a screen's edge, the lines that part them, and the borders of their cards.
  QColor toolbar;
  QColor divider;
  QColor cardBorder;
  QColor caption;  // small notes under a label
  // Unselected pills and tabs, and the tonal (second) button beside a filled one.
  QColor pill;
  QColor onPill;
  QColor tonal;
  QColor onTonal;
  // Tabs and bars that are not in use yet.
  QColor quiet;
  QColor onQuiet;
  // Behind pages shown as paper (a PDF preview).
  QColor paperBackdrop;
  // Around the pages of the desktop frame, wider than a page is.
  QColor canvas;
  // The desktop frame's sidebar: its fill and edge, its quieter icons and texts, a row under the
  // pointer and the selected row (white text on it).
  QColor sidebar;
  QColor sidebarBorder;
  QColor onSidebarVariant;
  QColor sidebarHover;
  QColor sidebarSelected;
};

// The colour at the given opacity (0..1).
QColor withAlpha(QColor color, double opacity);
// The colour as style sheets write it, its opacity kept: "rgba(11, 44, 89, 224)".
QString styleSheetColor(const QColor &color);

class AppTheme {
 public:
  static ThemeColors colors(bool dark);
  static QString styleSheet(const ThemeColors &colors);

  // Registers the bundle's fonts once; the family the app uses: "Cairo" when present, else an
  // installed Arabic-capable family.
  static QString fontFamily();

  static void apply(QApplication &app, bool dark);
  // The mode last applied, and its colours.
  static bool isDark();
  static ThemeColors current();

  // Calls restyle now and again after every switch between light and dark, until context is
  // destroyed: screens that pick colours themselves follow the theme with it.
  static void follow(QObject *context, std::function<void()> restyle);
  // The same without the call now, for widgets that have just styled themselves.
  static void onSwitch(QObject *context, std::function<void()> restyle);

  static constexpr int baseFontPixels = 14;
};
