// The reader's pages one under another, 10 pixels apart and from the edges, all at one scale so
// that a page keeps its proportions to the others. It knows where each page lies; which of them
// are drawn, and which page counts as the current one, the reader decides from the view.
#pragma once
#include <QList>
#include <QSizeF>
#include <QWidget>

class PdfPageCanvas;

class ReaderPageColumn : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMargin = 10;

  explicit ReaderPageColumn(QWidget *parent = nullptr);

  // One page for each size (in points), numbered from 1; replaces what was there.
  void setPages(const QList<QSizeF> &pointSizes);
  // Sizes every page so that the widest is this many pixels wide.
  void layOut(int widestPage);
  int laidOutWidth() const { return widest_; }
  int pageCount() const { return static_cast<int>(canvases_.size()); }
  // The page's canvas; nullptr for a number outside the file.
  PdfPageCanvas *canvas(int page) const;
  const QList<PdfPageCanvas *> &canvases() const { return canvases_; }
  // The top of a page, less the margin above it: where the view stands to show it first.
  int topOf(int page) const;
  // The page with the most of its height inside the band from top to bottom (the column's
  // coordinates), the earlier one of two equal; 0 when no page is in it.
  int mostShownPage(int top, int bottom) const;
  // Room kept under the last page, so that what floats over the bottom of the view (the page
  // pill) never covers the last lines once the view is scrolled to its end.
  void setRoomBelow(int pixels);
  QSize sizeHint() const override;

 private:
  QList<QSizeF> points_;
  QList<PdfPageCanvas *> canvases_;
  int widest_ = 0;
  int roomBelow_ = 0;
};
