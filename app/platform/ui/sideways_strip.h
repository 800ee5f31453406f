// A row of chips or pills that scrolls sideways when it is wider than its place (the library's
// grade, term and kind rows): one line, the first item at the reading start, the rest reached by
// scrolling rather than cut at the far edge (an item the edge would cut in two stays out of view
// until it fits whole); as tall as the row and its scroll bar.
#pragma once

class QScrollArea;
class QWidget;

QScrollArea *sidewaysStrip(QWidget *row, QWidget *parent);
