// Putting the rows of a list in another order by dragging them: a handle on a row starts the drag
// of that row, and the list takes the drop and says from which place to which place the row goes.
// A tap on a handle is no drag and does nothing.
#pragma once
#include <QList>
#include <functional>

class QWidget;

namespace drag_reorder {
// Dragging `handle` (pressed and moved past the system's drag distance) carries the row's place,
// read by `place` when the drag starts, with a picture of `row` under the pointer.
void makeHandle(QWidget *handle, QWidget *row, std::function<int()> place);

// Lets `list` take the rows dragged onto it: `rows` gives its rows in their order, and `move` is
// told the place a dropped row came from and the place it goes to, counted in the list without
// it. A drop at the row's own place moves nothing and calls nothing.
void acceptDrops(QWidget *list, std::function<QList<QWidget *>()> rows, std::function<void(int from, int to)> move);

// The place a row dragged from `from` goes to when dropped at `y` (in `list`'s coordinates):
// after every shown row whose middle lies above `y`, counted without the dragged row.
int dropPlace(QWidget *list, const QList<QWidget *> &rows, int y, int from);
}  // namespace drag_reorder
