// How a fixed accent (a category's, a state's, a teacher's chosen colour) is written so that it
// reads in either mode: as text, an icon or a line on the theme's surface, as a fill that carries
// text, and as the colour of text on that fill. One rule for every kit widget, in place of a
// lighter tone guessed per screen: text reaches 4.5:1 against what it sits on, the edge of a
// control 3:1.
#pragma once
#include <QColor>

struct ThemeColors;

// What a reader needs: text against its ground, and the edge of a control against the surface.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kEdgeContrast = 3.0;
// The strongest tint of an accent the kit lays under text in that accent (a tinted chip, badge
// or button).
inline constexpr double kTintUnderText = 0.22;

// The contrast ratio of two colours as the accessibility guidelines define it, 1 to 21; the alpha
// channel is ignored.
double contrastRatio(const QColor &a, const QColor &b);
// The colour seen where `top` (with its opacity) lies over the opaque `ground`.
QColor composedOver(const QColor &top, const QColor &ground);
// The colour a share t (0 to 1) of the way from `from` to `to`: a frame or ground that changes
// over a moment passes through these.
QColor blended(const QColor &from, const QColor &to, double t);

// The accent as text or an icon on the surface, the screen's background, the pill's grey (an
// item's box) or a tint of itself over any of them:
// itself where it reads at 4.5:1 on each; else a tone of its hue, lighter in the dark mode and
// deeper in the light one, just as far as it takes to read.
QColor readableAccent(const ThemeColors &theme, const QColor &accent);
// The same, where the text lies on a known ground besides those (a tinted chip on a card tinted
// in the same accent): it reads on that ground too.
QColor readableAccentOn(const ThemeColors &theme, const QColor &accent, const QColor &ground);
// The accent as the border of a control on the surface: the same rule at 3:1.
QColor readableEdge(const ThemeColors &theme, const QColor &accent);
// The accent as the fill of a button, chip or badge with text on it: in the dark mode a deep
// accent that would vanish on the surface is lifted to its edge contrast; a fill on which neither
// white nor the deep navy reads at 4.5:1 is deepened (light mode) or lightened (dark mode) until
// one does.
QColor readableFill(const ThemeColors &theme, const QColor &accent);

// The accent as a fill under text whose colour is fixed (a bar's white title): deepened, or
// lightened under dark text, just as far as it takes the text to read at 4.5:1.
QColor fillUnder(const QColor &text, const QColor &accent);

// The colour of text on a fill: the brand's white where it reads at 4.5:1, else the deep navy
// when that reads better (amber, gold, the dark mode's light primary).
QColor textOnAccent(const ThemeColors &theme, const QColor &fill);
