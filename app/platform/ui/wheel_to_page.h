// The mouse wheel over a scrolling page scrolls the page. A closed drop-down or a number box that
// the page scrolls past would otherwise take the wheel as soon as it comes under the pointer and
// change its value while the user only meant to read on. One application-wide rule: inside a
// scroll area a combo box never takes the wheel, and a spin box only while the user works in it
// (it has the keyboard focus); the wheel itself gives neither the focus. Outside a scroll area
// both keep Qt's own behaviour.
#pragma once

class QApplication;

namespace wheel_to_page {

// Watches every combo box and spin box of the application from now on.
void install(QApplication &app);

}  // namespace wheel_to_page
