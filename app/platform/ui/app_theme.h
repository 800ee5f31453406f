// The app's look: light and dark palettes built around the brand navy, one style sheet, the
// "Cairo" family, fixed pixel text sizes (the system text scale has no effect) and right-to-left
// layout. apply may be called again at any time; open widgets restyle at once: the palette and
// style sheet reach every widget, and widgets that pick colours from the roles below follow
// the switch (follow / onSwitch).
//
// Widgets opt into shared looks with a "role" property: "card", "appBar", "chip" (set by
// ChoiceChips), "danger" (red filled button), "text" (button without fill), "secondaryText" and
// "caption" (quiet labels, see captionLabel), "errorText" (a field's message), "dangerText" (a label
// or tool button in the danger colour: a delete icon, a notice that something failed), "errorBanner"
// (a failure over a form), "divider" (a thin line in the outline colour; new lines use the
// Divider widget).
#pragma once
#include <QApplication>
#include <QColor>
#include <QString>
#include <functional>

#include "platform/ui/brand_colors.h"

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

// Fixed accents that tell categories apart (question sections, badges); the same in both modes.
namespace ThemeAccents {
constexpr QRgb navy = BrandColors::navy;
constexpr QRgb blue = 0xFF2563EB;
constexpr QRgb skyBlue = 0xFF0284C7;
constexpr QRgb indigo = 0xFF3F51B5;
constexpr QRgb violet = 0xFF7C3AED;
constexpr QRgb teal = 0xFF009688;
constexpr QRgb deepTeal = 0xFF0F766E;
constexpr QRgb orange = 0xFFEA580C;
constexpr QRgb deepAmber = 0xFFFF6F00;
constexpr QRgb red = BrandColors::red;
constexpr QRgb brown = 0xFF795548;
// The study figures of the student's and the parent's screens.
constexpr QRgb emerald = 0xFF059669;
constexpr QRgb brightIndigo = 0xFF4F46E5;
constexpr QRgb amber = 0xFFD97706;
constexpr QRgb darkAmber = 0xFFB45309;
constexpr QRgb alertRed = 0xFFDC2626;
// The kinds of notice (likes, ratings, comments, polls).
constexpr QRgb rose = 0xFFE11D48;
constexpr QRgb gold = 0xFFF59E0B;
constexpr QRgb mint = 0xFF10B981;
constexpr QRgb lavender = 0xFF8B5CF6;
// The directory's rank marks beside gold and amber, and the booking state of a full group.
constexpr QRgb silver = 0xFF94A3B8;
constexpr QRgb neutralGrey = 0xFF9E9E9E;
// The community hero's second navy, lighter than the brand's.
constexpr QRgb royalNavy = 0xFF1A4582;
constexpr QRgb heroNavy = 0xFF163F7A;
}  // namespace ThemeAccents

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
