// The backgrounds of scrolling areas: one that shows what is behind it (a list scrolling over
// the card or page it sits on), and the grey behind pages shown as paper (a PDF preview).
#pragma once

class QAbstractScrollArea;

// The area, its viewport and its content take no background of their own.
void makeScrollTransparent(QAbstractScrollArea *area);

// The area (a PDF view, a scrolling column of page pictures) in the theme's paper backdrop,
// following a switch between light and dark.
void setPaperBackdrop(QAbstractScrollArea *area);

// A reader's surround: dark grey around the pages in either theme, so a page reads as lit paper,
// and near black in the reader's own night mode.
void setReaderSurround(QAbstractScrollArea *area, bool night);
