// One page of a PDF in the reader's column, with its highlighter strokes over it. It holds the
// page's picture only while it is near the view (the column drops it further away) and keeps its
// place meanwhile. In highlight mode a drag draws a stroke that stays on this page, drawn along
// its edge when the pointer leaves it; otherwise a drag selects the page's text, shown tinted
// with a caret at its end.
#pragma once
#include <QImage>
#include <QWidget>
#include <optional>

#include "library/reader_memory.h"

class PdfPageCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PdfPageCanvas(int pageNumber, QWidget *parent = nullptr);

  // The page's number in the file, from 1.
  int pageNumber() const { return pageNumber_; }
  // The size the page takes in the column, shown or not.
  void setPageSize(const QSize &size);
  // The page as the reader's night filter shows it (inverted) or not; a picture drawn for the
  // other mode is dropped.
  void setNight(bool night);
  // The page's picture, drawn for the mode set.
  void setPicture(const QImage &picture);
  void dropPicture();
  bool hasPicture() const { return !picture_.isNull(); }
  void setStrokes(const QList<PdfHighlightStroke> &strokes);
  void setHighlightMode(bool on, quint32 color);
  // The selected text's boxes, as fractions of the page; the caret stands after the last.
  void setSelectionRects(const QList<QRectF> &fractions);
  QSize sizeHint() const override;

  // The line width of a stroke on a page this many pixels wide: clamped to 6..32.
  static double lineWidth(const PdfHighlightStroke &stroke, double pageWidth);

 signals:
  void strokeFinished(const PdfHighlightStroke &stroke);
  // Outside highlight mode a drag selects text: from and to as fractions of the page.
  void selectionDragged(const QPointF &from, const QPointF &to, bool finished);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  QPointF fraction(const QPointF &position) const;
  // The reader's night filter: every colour drawn over the page is inverted with it.
  QColor throughNight(QColor color) const;
  int pageNumber_;
  QImage picture_;
  QList<PdfHighlightStroke> strokes_;
  std::optional<PdfHighlightStroke> drawing_;
  std::optional<QPointF> selectingFrom_;
  QList<QRectF> selection_;
  bool highlight_ = false;
  bool night_ = false;
  quint32 color_ = 0xFFFFEB3B;
};
