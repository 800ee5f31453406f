// Lists and pages scroll when they are dragged, with the mouse as with a finger or a pen: a press
// inside a scroll area that moves further than a drag's start distance, along a way the area can
// scroll, moves the content with the pointer, and the press is then no click. A press that does
// not move stays a click. What drags by itself keeps its drags: text to edit or select, sliders,
// scroll bars and number boxes, column headers and splitters, views that select or move their
// items by dragging, pop-up lists, and every widget whose own pointer shows that it is dragged or
// selected (a handle that moves a block, a page to select text on). A list can also be pulled
// down past its top to fetch it again.
#pragma once
#include <functional>

class QAbstractScrollArea;
class QApplication;

namespace drag_scroll {

// Watches every press of the application from now on.
void install(QApplication &app);

// Pulling the area down past its top (a drag down while it shows its beginning, far enough)
// runs the action once the pointer lets go: the list is fetched again. Replaces an earlier one.
void setPullAction(QAbstractScrollArea *area, std::function<void()> action);

// How far past the top a pull must go.
inline constexpr int pullPixels = 90;

}  // namespace drag_scroll
