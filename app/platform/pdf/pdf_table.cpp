#include "platform/pdf/pdf_table.h"

#include <QPainter>
#include <algorithm>

namespace pdf {

Table::Table(QList<Cells> rows, TableStyle style, int firstBodyRow)
    : rows_(std::move(rows)), style_(std::move(style)), firstBodyRow_(firstBodyRow) {
  style_.headerRows = std::clamp<int>(style_.headerRows, 0, int(rows_.size()));
}

int Table::columnCount() const {
  qsizetype n = style_.columns.size();
  for (const Cells &row : rows_) n = std::max(n, row.size());
  return int(n);
}

QList<qreal> Table::columnWidths(qreal width) const {
  const int n = columnCount();
  QList<qreal> widths(n, 0);
  qreal fixed = 0, ratios = 0;
  for (int i = 0; i < n; ++i) {
    const TableColumn c = i < style_.columns.size() ? style_.columns[i] : TableColumn{};
    if (c.width > 0)
      fixed += c.width;
    else
      ratios += c.flex;
  }
  const qreal free = std::max<qreal>(0, width - fixed);
  for (int i = 0; i < n; ++i) {
    const TableColumn c = i < style_.columns.size() ? style_.columns[i] : TableColumn{};
    widths[i] = c.width > 0 ? c.width : (ratios > 0 ? free * c.flex / ratios : 0);
  }
  return widths;
}

qreal Table::rowHeight(const Cells &row, const QList<qreal> &widths) const {
  qreal h = 0;
  for (qsizetype i = 0; i < row.size() && i < widths.size(); ++i)
    if (row[i])
      h = std::max(h, row[i]->measure(std::max<qreal>(0, widths[i] - style_.cellPadding.horizontal())).height());
  return h + style_.cellPadding.vertical();
}

QSizeF Table::measure(qreal maxWidth) {
  const QList<qreal> widths = columnWidths(maxWidth);
  qreal h = 0;
  for (const Cells &row : rows_) h += rowHeight(row, widths);
  return {maxWidth, h};
}

void Table::paint(QPainter &painter, const QRectF &rect) {
  const QList<qreal> widths = columnWidths(rect.width());
  const Edges &pad = style_.cellPadding;
  qreal y = rect.top();
  // The pen and brush are put back by hand rather than by restoring the painter (see Container).
  const QPen oldPen = painter.pen();
  const QBrush oldBrush = painter.brush();
  for (qsizetype r = 0; r < rows_.size(); ++r) {
    const qreal h = rowHeight(rows_[r], widths);
    qreal x = rect.left();
    std::optional<QColor> fill;
    if (r < style_.headerRows)
      fill = style_.headerFill;
    else if (style_.rowFill)
      fill = style_.rowFill(firstBodyRow_ + int(r) - style_.headerRows);
    if (fill) painter.fillRect(QRectF(rect.left(), y, rect.width(), h), *fill);
    for (qsizetype c = 0; c < widths.size(); ++c) {
      const QRectF cell(x, y, widths[c], h);
      if (c < rows_[r].size() && rows_[r][c]) {
        const QRectF inner = pad.shrink(cell);
        const qreal ch = rows_[r][c]->measure(inner.width()).height();
        rows_[r][c]->paint(
            painter,
            QRectF(inner.left(), inner.top() + alignOffset(style_.cellAlignY, inner.height() - ch), inner.width(), ch));
      }
      x += widths[c];
    }
    y += h;
  }
  if (style_.borderWidth > 0) {
    // The grid goes on top so cell fills never hide it.
    QPen pen(style_.borderColor, style_.borderWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    qreal gy = rect.top();
    painter.drawLine(QPointF(rect.left(), gy), QPointF(rect.left() + rect.width(), gy));
    for (const Cells &row : rows_) {
      gy += rowHeight(row, widths);
      painter.drawLine(QPointF(rect.left(), gy), QPointF(rect.left() + rect.width(), gy));
    }
    qreal gx = rect.left();
    painter.drawLine(QPointF(gx, rect.top()), QPointF(gx, gy));
    for (qreal w : widths) {
      gx += w;
      painter.drawLine(QPointF(gx, rect.top()), QPointF(gx, gy));
    }
  }
  painter.setPen(oldPen);
  painter.setBrush(oldBrush);
}

std::optional<Box::Split> Table::split(qreal width, qreal maxHeight) {
  const QList<qreal> widths = columnWidths(width);
  const QList<Cells> header = rows_.mid(0, style_.headerRows);
  qreal y = 0;
  for (const Cells &row : header) y += rowHeight(row, widths);
  qsizetype fit = style_.headerRows;
  while (fit < rows_.size() && y + rowHeight(rows_[fit], widths) <= maxHeight) y += rowHeight(rows_[fit++], widths);
  // A piece holding only the header (or nothing) is no progress: move the table on whole.
  if (fit == style_.headerRows || fit == rows_.size()) return std::nullopt;
  QList<Cells> tail = header + rows_.mid(fit);
  return Split{std::make_shared<Table>(rows_.mid(0, fit), style_, firstBodyRow_),
               std::make_shared<Table>(tail, style_, firstBodyRow_ + int(fit) - style_.headerRows)};
}

std::shared_ptr<Table> table(QList<Table::Cells> rows, TableStyle style) {
  return std::make_shared<Table>(std::move(rows), std::move(style));
}

}  // namespace pdf
