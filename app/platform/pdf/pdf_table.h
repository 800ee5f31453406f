// Tables: columns of fixed or flexible width, cell borders and padding, header rows that
// repeat on every page when the table breaks (it only breaks between rows).
#pragma once
#include <QColor>
#include <QList>
#include <functional>
#include <optional>

#include "platform/pdf/pdf_box.h"

namespace pdf {

struct TableColumn {
  qreal flex = 1;   // share of the width left by fixed columns
  qreal width = 0;  // > 0: a fixed width in points
};

struct TableStyle {
  QList<TableColumn> columns;  // empty: equal columns
  int headerRows = 0;
  qreal borderWidth = 0.5;  // 0: no grid
  QColor borderColor = Qt::black;
  Edges cellPadding = Edges::symmetric(4, 3);
  std::optional<QColor> headerFill;
  // The fill of a body row, by its index among all body rows from 0, so stripes keep their
  // place when the table breaks across pages.
  std::function<std::optional<QColor>(int bodyRow)> rowFill;
  Align cellAlignY = Align::center;
};

class Table : public Box {
 public:
  using Cells = QList<BoxPtr>;  // one row; an empty slot is an empty cell
  Table(QList<Cells> rows, TableStyle style, int firstBodyRow = 0);
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;
  std::optional<Split> split(qreal width, qreal maxHeight) override;

 private:
  QList<qreal> columnWidths(qreal width) const;
  qreal rowHeight(const Cells &row, const QList<qreal> &widths) const;
  int columnCount() const;
  QList<Cells> rows_;
  TableStyle style_;
  int firstBodyRow_ = 0;  // the index of this piece's first body row in the whole table
};

std::shared_ptr<Table> table(QList<Table::Cells> rows, TableStyle style);

}  // namespace pdf
