// A button that shows only a picture (a refresh icon, an edit pencil) says what it does through
// its tooltip; a screen reader, which reads a button's text, would meet it nameless. One
// application-wide rule names every such button by its tooltip, and follows the tooltip when it
// changes; a name set by the screen itself is kept.
#pragma once

class QApplication;

namespace button_names {

// Watches every button of the application from now on.
void install(QApplication &app);

}  // namespace button_names
