// The one sign of where the keyboard is: a ring in the theme's focus colour around the focused
// button, card, tab, slider or switch, drawn outside it (its own look, whatever its style sheet,
// stays as it is) and ringed in the surface colour, so it shows on a light page, a dark one and a
// navy bar alike. It shows while the keyboard is in use, as a desktop does: a click hides it, Tab
// brings it back. Text fields and lists show their focus themselves (an edge, a current row). The
// style's own dotted focus box is not drawn on the widgets the ring serves.
#pragma once

class QApplication;
class QWidget;

namespace focus_ring {

// Follows the focus of the whole application from now on.
void install(QApplication &app);

// Whether a focused `widget` gets the ring: buttons, cards that take a press, tabs, sliders, and
// any widget marked with the property "focusRing".
bool serves(const QWidget *widget);

// The ring shown at the moment (null when none is), for a check of what a keyboard user sees.
QWidget *shown();

}  // namespace focus_ring
