// Brings a child of a horizontally scrolling strip into view, in either layout direction. The
// scroll area's own ensureWidgetVisible takes the bar's value as the left edge of the view,
// which a right-to-left strip reads from the other end, so it scrolls the wrong way there.
#pragma once

class QScrollArea;
class QWidget;

void revealInStrip(QScrollArea *area, QWidget *child, int margin = 8);
