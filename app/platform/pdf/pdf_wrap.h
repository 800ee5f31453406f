// Children laid out left to right in lines, starting a new line when the next child does not
// fit (word banks, option rows). Breaks across pages between its lines.
#pragma once
#include <QList>

#include "platform/pdf/pdf_box.h"

namespace pdf {

struct WrapOptions {
  Align lineAlign = Align::start;  // start, center or end of each line
  qreal spacing = 0;               // between children on a line
  qreal runSpacing = 0;            // between lines
};

class Wrap : public Box {
 public:
  Wrap(QList<BoxPtr> children, WrapOptions options = {});
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;
  std::optional<Split> split(qreal width, qreal maxHeight) override;

 private:
  struct Line {
    QList<qsizetype> children;
    QList<QSizeF> sizes;
    qreal width = 0, height = 0;
  };
  QList<Line> linesFor(qreal width);
  QList<BoxPtr> children_;
  WrapOptions options_;
};

BoxPtr wrap(QList<BoxPtr> children, WrapOptions options = {});

}  // namespace pdf
