/*
 * Builds one child canvas for each page and stacks them at a shared scale. setPages() comes first
 * and leaves widest_ at 0, meaning not laid out yet; layOut() then gives the canvases their
 * places. topOf() and mostShownPage() read the canvases' own geometry, so there is no separate
 * table of offsets to keep in step.
 */
#include "library_screens/reader_page_column.h"

#include <algorithm>

#include "library_screens/pdf_page_canvas.h"

ReaderPageColumn::ReaderPageColumn(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("readerPageColumn"));
}

void ReaderPageColumn::setPages(const QList<QSizeF> &pointSizes) {
  // Deletes the old canvases at once: a pointer taken earlier from canvas() or canvases() must not
  // be used after this.
  qDeleteAll(canvases_);
  canvases_.clear();
  points_ = pointSizes;
  for (int i = 0; i < points_.size(); ++i) {
    auto *canvas = new PdfPageCanvas(i + 1, this);
    canvas->show();
    canvases_ << canvas;
  }
  widest_ = 0;
}

void ReaderPageColumn::layOut(int widestPage) {
  widest_ = widestPage;
  double widestPoints = 1;
  for (const QSizeF &p : points_) widestPoints = std::max(widestPoints, p.width());
  // With pages 600 and 300 points wide and widestPage 900 the scale is 1.5: the second page
  // becomes 450 pixels wide and starts at x = 10 + (900 - 450) / 2 = 235.
  const double scale = widestPage / widestPoints;
  int y = kMargin;
  for (int i = 0; i < canvases_.size(); ++i) {
    const QSizeF p = points_[i].isValid() ? points_[i] : QSizeF(widestPoints, widestPoints * 1.414);
    const QSize size(std::max(1, qRound(p.width() * scale)), std::max(1, qRound(p.height() * scale)));
    canvases_[i]->setPageSize(size);
    canvases_[i]->move(kMargin + (widestPage - size.width()) / 2, y);
    y += size.height() + kMargin;
  }
  resize(widestPage + 2 * kMargin, y + roomBelow_);
}

void ReaderPageColumn::setRoomBelow(int pixels) {
  if (pixels == roomBelow_) return;
  roomBelow_ = pixels;
  // Before the first layOut() the value is only remembered; layOut() adds it later.
  if (widest_ > 0) layOut(widest_);
}

PdfPageCanvas *ReaderPageColumn::canvas(int page) const { return canvases_.value(page - 1, nullptr); }

int ReaderPageColumn::topOf(int page) const {
  const PdfPageCanvas *c = canvas(page);
  return c ? std::max(0, c->y() - kMargin) : 0;
}

int ReaderPageColumn::mostShownPage(int top, int bottom) const {
  int best = 0, bestShown = 0;
  for (const PdfPageCanvas *c : canvases_) {
    // Zero or negative when the page lies outside the band, so it can't beat the starting
    // bestShown of 0.
    const int shown = std::min(bottom, c->y() + c->height()) - std::max(top, c->y());
    if (shown > bestShown) {
      best = c->pageNumber();
      bestShown = shown;
    }
  }
  return best;
}

QSize ReaderPageColumn::sizeHint() const { return size(); }

#include "moc_reader_page_column.cpp"
