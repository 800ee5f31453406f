// How a fixed accent (a category's, a state's, a teacher's chosen colour) is written so that it
// reads in either mode: as text, an icon or a line on the theme's surface, and as the colour of
// text on a fill of it. One rule for every kit widget, in place of a lighter tone guessed per
// screen.
#pragma once
#include <QColor>

struct ThemeColors;

// The contrast ratio of two colours as the accessibility guidelines define it, 1 to 21; the alpha
// channel is ignored.
double contrastRatio(const QColor &a, const QColor &b);

// The accent as text or a line on the surface: itself in the light mode; in the dark mode a
// deep accent (navy, a dark teal) that would not stand out from the dark surface (contrast
// below 3) takes a light tone of its hue.
QColor readableAccent(const ThemeColors &theme, const QColor &accent);

// The colour of text on a fill of the accent: the brand's white where it reads, the deep navy on
// a light fill (amber, gold, the dark mode's light primary).
QColor textOnAccent(const ThemeColors &theme, const QColor &fill);
