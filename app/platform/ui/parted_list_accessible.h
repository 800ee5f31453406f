// What a screen reader meets in a list of painted cards (PartedListView): the list, one item per
// row named by the row, and inside each row its pressable parts as buttons, each with its name,
// its place on the screen, its focus (the part the keyboard is on) and a press that does what a
// click does. Qt's own interface for a list view knows only the rows' texts.
#pragma once

class PartedListView;
class QAccessibleInterface;
class QObject;
class QString;

namespace parted_list_accessible {

// Gives every PartedListView of the application this interface from now on.
void install();

// The rows changed: the interfaces of the old rows and parts are let go.
void rowsChanged(PartedListView *view);
// The keyboard moved to another part: a screen reader follows it.
void keyboardMoved(PartedListView *view);

}  // namespace parted_list_accessible
