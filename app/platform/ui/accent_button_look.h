// Coloured buttons and badges: each carries one accent (a state's colour, a tool's colour) in
// one of four looks, and follows a switch between light and dark.
#pragma once
#include <QColor>
#include <QString>

class QAbstractButton;

enum class AccentLook {
  filled,   // solid accent, text and icon on it
  tinted,   // a faint fill of the accent with an accent border and accent text
  outlined, // no fill, accent border and text
  neutral,  // the surface with the outline border, the main text colour
};

// Styles the button (and its drawn icon, when named) now and after every theme switch; a
// disabled button shows grey without a border colour. Calling it again replaces the look.
void applyAccentLook(QAbstractButton *button, const QColor &accent, AccentLook look, const QString &iconName = {},
                     int radius = 12);
