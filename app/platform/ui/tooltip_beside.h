// A tooltip laid beside the strip a control belongs to (the sidebar), level with the control,
// rather than under the pointer: there it covers neither the control it names nor the rows next
// to it. It reads in the theme's tooltip colours and goes when the pointer leaves or presses.
#pragma once
#include <QString>

class QWidget;

namespace tooltip_beside {

// Shows `text` just outside `strip`, on its side that faces the window's middle, level with
// `control`; an empty text hides the tip.
void show(QWidget *control, QWidget *strip, const QString &text);
void hide();
// The tip now showing, null when none.
QWidget *shown();

// Every tooltip `control` shows after the system's delay is laid so.
void install(QWidget *control, QWidget *strip);

}  // namespace tooltip_beside
