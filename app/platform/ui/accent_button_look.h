// Coloured buttons and badges: each carries one accent (a state's colour, a tool's colour) in
// one of seven looks, and follows a switch between light and dark. Text on a fill takes the colour
// that reads on it; an accent written on the surface is lifted to read in the dark mode.
#pragma once
#include <QColor>
#include <QString>

class QAbstractButton;
struct ThemeColors;

enum class AccentLook {
  filled,    // solid accent, text and icon on it
  tinted,    // a faint fill of the accent with an accent border and accent text
  outlined,  // no fill, accent border and text
  neutral,   // the surface with the outline border, the main text colour
  text,      // no fill nor border, accent text, a faint tint of it under the pointer
  overlay,   // a faint fill of the accent without a border, the accent's own text: a pill on a
             // coloured card or bar (white on the brand's gradient)
  veil,      // a dark veil (black at 75 %) under text in the accent: a button over a picture or a
             // page (white on a cover), reading at 4.5:1 over white
};

// How much room the text has: a row of small actions, a button that stands alone, a chip of a
// fixed height in a strip (room at the sides only), a square of a fixed size (none), or the
// smallest buttons beside a card's title (mini).
enum class AccentPadding { compact, roomy, tight, none, mini };

// What a look paints with an accent in a mode: its fill (transparent where it has none), its
// text and icon, and its border. Text reads at 4.5:1 on the fill over the surface and the
// edge of a look that has one at 3:1, in both modes; overlay and veil sit on a coloured card or a
// picture and keep the accent's own text.
struct AccentLookColors {
  QColor fill;
  QColor text;
  QColor border;
};
AccentLookColors accentLookColors(const ThemeColors &theme, const QColor &accent, AccentLook look);

// Styles the button (and its drawn icon, when named) now and after every theme switch; a
// disabled button shows grey without a border colour. Calling it again replaces the look.
void applyAccentLook(QAbstractButton *button, const QColor &accent, AccentLook look, const QString &iconName = {},
                     int radius = 12, AccentPadding padding = AccentPadding::compact);

// Gives the button back the theme's own look (a state that no longer calls for a colour).
void clearAccentLook(QAbstractButton *button);
