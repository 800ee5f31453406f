// A page body that scrolls: a frameless scroll area holding one column, for the page to fill.
#pragma once

#include <QMargins>

class QScrollArea;
class QStackedWidget;
class QString;
class QVBoxLayout;
class QWidget;

struct ScrollColumn {
  QScrollArea *area = nullptr;
  QVBoxLayout *column = nullptr;
};

ScrollColumn scrollColumn(QWidget *parent, const QMargins &margins);

// A scroll column given more widgets grows at once to the height its layout asks for them at
// its width. Left to the scroll area, the column's layout would first lay its widgets out in the
// old height, squeezing every one of them, and again at full height once the scroll area grows
// the column: each wrapped text laid out twice and every widget in view painted again.
void growToFit(QVBoxLayout *column);

// A whole page that scrolls: a widget holding the scroll area edge to edge, and its column.
struct ScrollingPage {
  QWidget *page = nullptr;
  QVBoxLayout *column = nullptr;
};
ScrollingPage scrollingPage(QWidget *parent, const QMargins &margins);

// Puts a rebuilt page's scroll area back where the user had scrolled, whenever its new content is
// laid out tall enough while it settles (a screen that builds itself anew would otherwise open
// at its top).
void restoreScrollValue(QScrollArea *area, int value);

// A view whose content was replaced by another (a form by its result) opens at its top: the
// scroll area that holds inside goes back to its start, wherever the old content was scrolled.
void scrollToTop(QWidget *inside);

// A tab's page of a stacked body: a named holder with its scrolling column, added to pages.
QVBoxLayout *addScrollingPage(QStackedWidget *pages, const QString &objectName, const QMargins &margins);
