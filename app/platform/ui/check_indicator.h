// The check boxes and radio buttons of the whole app (a box on its own, a row of a list with a
// tick), painted by the widget style from the theme's roles so that they are found in both modes:
// the edge of an unchecked box stands at 3:1 against the surface, a checked box is filled with
// the primary (or the box's own accent, see setCheckAccent) under a tick that reads on it, and
// a disabled box stays visible in quieter colours.
#pragma once
#include <QColor>

class QPainter;
class QStyleOption;
class QWidget;
struct ThemeColors;

struct CheckIndicatorColors {
  QColor fill;
  QColor edge;
  QColor mark;  // the tick, the dash of a partial box, the dot of a radio button
};

enum class CheckState { unchecked, partial, checked };

// What an indicator paints with in a mode; accent replaces the primary when it is valid.
CheckIndicatorColors checkIndicatorColors(const ThemeColors &theme, CheckState state, bool enabled,
                                          const QColor &accent = {});

// The accent a check box asked for (its "checkAccent" property), or none.
QColor checkAccentOf(const QWidget *widget);

// Paints a check box's (radio false) or a radio button's (radio true) indicator in option->rect.
void paintCheckIndicator(QPainter *painter, const QStyleOption *option, const QWidget *widget, bool radio);
