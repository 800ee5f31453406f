#include "platform/pdf/pdf_flex.h"

#include <algorithm>

namespace pdf {

namespace {
// A row or column is measured and painted many times over; what kind each child is, is
// looked up once.
QList<const Flex *> flexChildrenOf(const QList<BoxPtr> &children) {
  QList<const Flex *> flex;
  flex.reserve(children.size());
  for (const BoxPtr &child : children) flex.append(dynamic_cast<const Flex *>(child.get()));
  return flex;
}

QList<bool> expandedOf(const QList<BoxPtr> &children) {
  QList<bool> expanded;
  expanded.reserve(children.size());
  for (const BoxPtr &child : children) expanded.append(dynamic_cast<const Expanded *>(child.get()) != nullptr);
  return expanded;
}
}  // namespace

QSizeF Spacer::measure(qreal maxWidth) { return {std::min(size_.width(), maxWidth), size_.height()}; }

Row::Row(QList<BoxPtr> children, RowOptions options) : children_(std::move(children)), options_(options) {
  children_.removeAll(nullptr);
  flex_ = flexChildrenOf(children_);
  flexible_ = std::any_of(flex_.begin(), flex_.end(), [](const Flex *f) { return f != nullptr; });
}

// Fixed children take their own width first; flexible ones share what is left by ratio.
QList<qreal> Row::widthsFor(qreal width) {
  QList<qreal> widths(children_.size(), 0);
  qreal used = options_.spacing * std::max<qsizetype>(0, children_.size() - 1);
  qreal ratios = 0;
  for (qsizetype i = 0; i < children_.size(); ++i) {
    if (flex_[i]) {
      ratios += flex_[i]->ratio();
      continue;
    }
    widths[i] = children_[i]->measure(std::max<qreal>(0, width - used)).width();
    used += widths[i];
  }
  const qreal free = std::max<qreal>(0, width - used);
  for (qsizetype i = 0; i < children_.size(); ++i)
    if (flex_[i]) widths[i] = ratios > 0 ? free * flex_[i]->ratio() / ratios : 0;
  return widths;
}

QSizeF Row::measure(qreal maxWidth) {
  const QList<qreal> widths = widthsFor(maxWidth);
  qreal width = options_.spacing * std::max<qsizetype>(0, children_.size() - 1);
  qreal height = 0;
  for (qsizetype i = 0; i < children_.size(); ++i) {
    width += widths[i];
    height = std::max(height, children_[i]->measure(widths[i]).height());
  }
  if (flexible_ || options_.main != MainAlign::start) width = std::max(width, maxWidth);
  return {std::min(width, maxWidth), height};
}

void Row::paint(QPainter &painter, const QRectF &rect) {
  const QList<qreal> widths = widthsFor(rect.width());
  qreal content = options_.spacing * std::max<qsizetype>(0, children_.size() - 1);
  for (qreal w : widths) content += w;
  const qreal free = std::max<qreal>(0, rect.width() - content);
  qreal x = rect.left();
  qreal between = options_.spacing;
  switch (options_.main) {
    case MainAlign::start:
      break;
    case MainAlign::center:
      x += free / 2;
      break;
    case MainAlign::end:
      x += free;
      break;
    case MainAlign::spaceBetween:
      if (children_.size() > 1)
        between += free / (children_.size() - 1);
      else
        x += free;  // a single child of a spread row sits at the far end
      break;
  }
  for (qsizetype i = 0; i < children_.size(); ++i) {
    const qreal h = options_.cross == Align::stretch ? rect.height() : children_[i]->measure(widths[i]).height();
    const qreal y = rect.top() + alignOffset(options_.cross, rect.height() - h);
    children_[i]->paint(painter, QRectF(x, y, widths[i], h));
    x += widths[i] + between;
  }
}

Column::Column(QList<BoxPtr> children, ColumnOptions options) : children_(std::move(children)), options_(options) {
  children_.removeAll(nullptr);
  expanded_ = expandedOf(children_);
}

QSizeF Column::measure(qreal maxWidth) {
  qreal width = 0;
  qreal height = options_.spacing * std::max<qsizetype>(0, children_.size() - 1);
  for (const BoxPtr &child : children_) {
    const QSizeF s = child->measure(maxWidth);
    width = std::max(width, s.width());
    height += s.height();
  }
  if (options_.cross == Align::stretch) width = maxWidth;
  return {std::min(width, maxWidth), height};
}

void Column::paint(QPainter &painter, const QRectF &rect) {
  QList<QSizeF> sizes;
  sizes.reserve(children_.size());
  qreal fixedHeight = options_.spacing * std::max<qsizetype>(0, children_.size() - 1);
  int expandedCount = 0;
  const bool stretched = options_.cross == Align::stretch;
  for (qsizetype i = 0; i < children_.size(); ++i) {
    if (expanded_[i]) {
      // Its height is the share left over, and a stretched one's width is the column's.
      sizes.append(stretched ? QSizeF(rect.width(), 0) : children_[i]->measure(rect.width()));
      ++expandedCount;
      continue;
    }
    sizes.append(children_[i]->measure(rect.width()));
    fixedHeight += sizes.last().height();
  }
  const qreal share = expandedCount > 0 ? std::max<qreal>(0, rect.height() - fixedHeight) / expandedCount : 0;
  qreal y = rect.top();
  for (qsizetype i = 0; i < children_.size(); ++i) {
    const BoxPtr &child = children_[i];
    const QSizeF s = sizes[i];
    const qreal h = expanded_[i] ? share : s.height();
    const qreal w = options_.cross == Align::stretch ? rect.width() : s.width();
    const qreal x = rect.left() + alignOffset(options_.cross, rect.width() - w);
    child->paint(painter, QRectF(x, y, w, h));
    y += h + options_.spacing;
  }
}

std::optional<Box::Split> Column::split(qreal width, qreal maxHeight) { return splitAt(width, maxHeight, false); }

std::optional<Box::Split> Column::forceSplit(qreal width, qreal maxHeight) { return splitAt(width, maxHeight, true); }

std::optional<Box::Split> Column::splitAt(qreal width, qreal maxHeight, bool forced) {
  QList<BoxPtr> head;
  qreal y = 0;
  for (qsizetype i = 0; i < children_.size(); ++i) {
    const qreal h = children_[i]->measure(width).height();
    if (y + h <= maxHeight) {
      head.append(children_[i]);
      y += h + options_.spacing;
      continue;
    }
    QList<BoxPtr> tail = children_.mid(i + 1);
    const qreal room = maxHeight - y;
    if (auto parts = forced ? children_[i]->forceSplit(width, room) : children_[i]->split(width, room)) {
      head.append(parts->first);
      tail.prepend(parts->second);
    } else {
      tail.prepend(children_[i]);
    }
    if (head.isEmpty()) return std::nullopt;
    return Split{std::make_shared<Column>(head, options_), std::make_shared<Column>(tail, options_)};
  }
  return std::nullopt;  // everything fits: nothing to split
}

QSizeF Stack::measure(qreal maxWidth) {
  QSizeF size;
  for (const BoxPtr &child : children_) size = size.expandedTo(child->measure(maxWidth));
  return size;
}

void Stack::paint(QPainter &painter, const QRectF &rect) {
  for (const BoxPtr &child : children_) child->paint(painter, rect);
}

BoxPtr flex(BoxPtr child, qreal ratio) { return std::make_shared<Flex>(std::move(child), ratio); }
BoxPtr expanded(BoxPtr child) { return std::make_shared<Expanded>(std::move(child)); }
BoxPtr gap(qreal width, qreal height) { return std::make_shared<Spacer>(width, height); }
BoxPtr row(QList<BoxPtr> children, RowOptions options) { return std::make_shared<Row>(std::move(children), options); }
BoxPtr column(QList<BoxPtr> children, ColumnOptions options) {
  return std::make_shared<Column>(std::move(children), options);
}
BoxPtr stack(QList<BoxPtr> children) { return std::make_shared<Stack>(std::move(children)); }

}  // namespace pdf
