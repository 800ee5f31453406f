// Cards (widgets with the "card" role) lift off the page by a soft shadow, black at 12 %
// opacity, as a resting surface does; the style sheet draws their fill, border and corners.
// The shadow is attached when a card is first polished, so every screen's cards get it
// without asking, and a card that carries another effect (a fade) keeps that one.
#pragma once
#include <QColor>

class QApplication;
class QWidget;

namespace CardElevation {
constexpr int blurRadius = 8;
constexpr int offsetY = 2;
inline QColor shadowColor() { return QColor(0, 0, 0, 31); }

// Installs the watcher once for the whole application.
void install(QApplication &app);
// Gives one card its shadow now (cards made before install, and tests).
void elevate(QWidget *card);
// Puts a soft halo of the given colour all round a card in place of its shadow: the one card
// of a list that is being read or played now stands out.
void glow(QWidget *card, const QColor &color);
}  // namespace CardElevation
