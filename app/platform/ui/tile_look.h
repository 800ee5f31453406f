// A tile the user picks among others (an answer's option, a voice, a role, a file box): a card of
// the theme while it is not picked; picked, framed in an accent at twice the width on a faint tint
// of it, its text bold. It follows a switch between light and dark; calling it again (the tile
// picked or let go) replaces the look. Text on the reading side comes from setTextOnReadingSide.
#pragma once
#include <QColor>

class QAbstractButton;

// An invalid accent is the theme's primary.
void applyTileLook(QAbstractButton *tile, bool picked, const QColor &accent = {}, int radius = 12);
