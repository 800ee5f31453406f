// Every dialog of the app in one frame, whichever screen made it (our own, a message box, a file
// dialog): its own opaque ground (the theme's surface) and an edge that parts it from the page,
// a dim layer over the whole area of the screens (everything under the
// window's title bar, the screens' own bars included) while a modal one is open, and never taller than
// that window: a dialog with a scrolling body (addScrollingBody) scrolls inside, any other is
// kept to the window's height.
#pragma once

class QApplication;
class QDialog;
class QVBoxLayout;

namespace dialog_frame {

// Watches every dialog of the application from now on.
void install(QApplication &app);

// A frameless scrolling column filling the dialog's layout at its place (dialog's own layout
// must be a QVBoxLayout): the rows that may grow past the window's height go in the column
// given back; the title and the buttons stay outside it, always in sight.
QVBoxLayout *addScrollingBody(QVBoxLayout *dialogColumn);

}  // namespace dialog_frame
