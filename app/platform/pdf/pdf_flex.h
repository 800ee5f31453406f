// Rows, columns, flexible children, fixed gaps and stacked layers.
#pragma once
#include <QList>

#include "platform/pdf/pdf_box.h"

namespace pdf {

// How a row or column shares out the room its children leave free.
enum class MainAlign { start, center, end, spaceBetween };

// A child of a row that takes `ratio` shares of the width the other children leave.
class Flex : public Box {
 public:
  Flex(BoxPtr child, qreal ratio) : child_(std::move(child)), ratio_(ratio) {}
  qreal ratio() const { return ratio_; }
  QSizeF measure(qreal maxWidth) override { return child_->measure(maxWidth); }
  void paint(QPainter &painter, const QRectF &rect) override { child_->paint(painter, rect); }

 private:
  BoxPtr child_;
  qreal ratio_;
};

// A child of a column that takes the height the other children leave when the column is
// painted taller than it measures (a page body between its header and footer, say).
class Expanded : public Box {
 public:
  explicit Expanded(BoxPtr child) : child_(std::move(child)) {}
  QSizeF measure(qreal maxWidth) override { return child_->measure(maxWidth); }
  void paint(QPainter &painter, const QRectF &rect) override { child_->paint(painter, rect); }

 private:
  BoxPtr child_;
};

// Empty room of a fixed size.
class Spacer : public Box {
 public:
  Spacer(qreal width, qreal height) : size_(width, height) {}
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &, const QRectF &) override {}

 private:
  QSizeF size_;
};

struct RowOptions {
  MainAlign main = MainAlign::start;
  Align cross = Align::center;
  qreal spacing = 0;
};

// Children side by side, in the order given, from left to right.
class Row : public Box {
 public:
  explicit Row(QList<BoxPtr> children, RowOptions options = {});
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;

 private:
  QList<qreal> widthsFor(qreal width);
  QList<BoxPtr> children_;
  RowOptions options_;
  QList<const Flex *> flex_;  // for each child, itself when it is flexible, else null
  bool flexible_ = false;
};

struct ColumnOptions {
  Align cross = Align::stretch;
  qreal spacing = 0;
};

// Children one under the other. Breaks across pages between its children (and inside a
// child that itself breaks, such as a table). Expanded children share the height left over
// when the column is painted taller than its measure.
class Column : public Box {
 public:
  explicit Column(QList<BoxPtr> children, ColumnOptions options = {});
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;
  std::optional<Split> split(qreal width, qreal maxHeight) override;
  std::optional<Split> forceSplit(qreal width, qreal maxHeight) override;

 private:
  std::optional<Split> splitAt(qreal width, qreal maxHeight, bool forced);
  QList<BoxPtr> children_;
  ColumnOptions options_;
  QList<bool> expanded_;  // which children share the height left over
};

// Children painted over each other into the same rectangle, the first one at the bottom.
class Stack : public Box {
 public:
  explicit Stack(QList<BoxPtr> children) : children_(std::move(children)) {}
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;

 private:
  QList<BoxPtr> children_;
};

BoxPtr flex(BoxPtr child, qreal ratio = 1);
BoxPtr expanded(BoxPtr child);
BoxPtr gap(qreal width, qreal height = 0);
BoxPtr row(QList<BoxPtr> children, RowOptions options = {});
BoxPtr column(QList<BoxPtr> children, ColumnOptions options = {});
BoxPtr stack(QList<BoxPtr> children);

}  // namespace pdf
