// One rendered PDF page with its highlighter strokes over it; in highlight mode a drag draws
// a stroke that stays on this page, drawn along its edge when the pointer leaves it.
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "library/reader_memory.h"

class PdfPageCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PdfPageCanvas(QWidget *parent = nullptr);
  void setPage(const QImage &page, const QList<PdfHighlightStroke> &strokes, bool night);
  void setHighlightMode(bool on, quint32 color);
  // The selected text's boxes, as fractions of the page.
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
  QImage page_;
  QList<PdfHighlightStroke> strokes_;
  std::optional<PdfHighlightStroke> drawing_;
  std::optional<QPointF> selectingFrom_;
  QList<QRectF> selection_;
  bool highlight_ = false;
  bool night_ = false;
  quint32 color_ = 0xFFFFEB3B;
};
