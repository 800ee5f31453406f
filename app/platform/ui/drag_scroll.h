// Lists and pages scroll when they are dragged, with the mouse as with a finger or a pen: a press
// inside a scroll area that moves further than a drag's start distance, along a way the area can
// scroll, moves the content with the pointer, and the press is then no click. A press that does
// not move stays a click. What drags by itself keeps its drags: text to edit or select, sliders,
// scroll bars and number boxes, column headers and splitters, views that select or move their
// items by dragging, pop-up lists, and every widget whose own pointer shows that it is dragged or
// selected (a handle that moves a block, a page to select text on).
#pragma once

class QApplication;

namespace drag_scroll {

// Watches every press of the application from now on.
void install(QApplication &app);

}  // namespace drag_scroll
