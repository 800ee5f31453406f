// Empties a layout a screen rebuilds: every item goes, nested layouts with their widgets too.
// A widget leaves at once (hidden, out of its parent, so a look-up by name no longer finds it)
// and is deleted later, because the widget asking for the rebuild (a card's own button) may be
// one of them. Widgets keep tells which ones stay: they leave the layout but are kept as they are.
#pragma once
#include <functional>

class QLayout;
class QWidget;

void clearLayout(QLayout *layout, const std::function<bool(QWidget *)> &keep = {});

// A focused widget that is hidden hands the focus on, and a scroll area above it then scrolls
// to wherever the focus lands (often the page's first field): the page would jump away from
// the button that asked for the rebuild. A widget about to be hidden lets go of it first.
void letGoOfFocusInside(QWidget *widget);
