#include "platform/pdf/pdf_wrap.h"

#include <algorithm>

namespace pdf {

Wrap::Wrap(QList<BoxPtr> children, WrapOptions options) : children_(std::move(children)), options_(options) {
  children_.removeAll(nullptr);
}

QList<Wrap::Line> Wrap::linesFor(qreal width) {
  QList<Line> lines;
  for (qsizetype i = 0; i < children_.size(); ++i) {
    const QSizeF size = children_[i]->measure(width);
    const bool fits = !lines.isEmpty() && !lines.last().children.isEmpty() &&
                      lines.last().width + options_.spacing + size.width() <= width + 0.01;
    if (!fits) lines.append(Line{});
    Line &line = lines.last();
    if (!line.children.isEmpty()) line.width += options_.spacing;
    line.children.append(i);
    line.sizes.append(size);
    line.width += size.width();
    line.height = std::max(line.height, size.height());
  }
  return lines;
}

QSizeF Wrap::measure(qreal maxWidth) {
  const QList<Line> lines = linesFor(maxWidth);
  qreal width = 0, height = 0;
  for (const Line &line : lines) {
    width = std::max(width, line.width);
    height += line.height;
  }
  height += options_.runSpacing * std::max<qsizetype>(0, lines.size() - 1);
  if (options_.lineAlign != Align::start) width = maxWidth;
  return {std::min(width, maxWidth), height};
}

void Wrap::paint(QPainter &painter, const QRectF &rect) {
  qreal y = rect.top();
  for (const Line &line : linesFor(rect.width())) {
    qreal x = rect.left() + alignOffset(options_.lineAlign == Align::stretch ? Align::start : options_.lineAlign,
                                        rect.width() - line.width);
    for (qsizetype k = 0; k < line.children.size(); ++k) {
      const QSizeF size = line.sizes[k];
      children_[line.children[k]]->paint(painter, QRectF(x, y, size.width(), size.height()));
      x += size.width() + options_.spacing;
    }
    y += line.height + options_.runSpacing;
  }
}

std::optional<Box::Split> Wrap::split(qreal width, qreal maxHeight) {
  const QList<Line> lines = linesFor(width);
  qreal used = 0;
  qsizetype fitting = 0;
  for (const Line &line : lines) {
    const qreal next = used + (fitting > 0 ? options_.runSpacing : 0) + line.height;
    if (next > maxHeight) break;
    used = next;
    ++fitting;
  }
  if (fitting == 0 || fitting == lines.size()) return std::nullopt;
  const qsizetype firstRest = lines[fitting].children.first();
  return Split{std::make_shared<Wrap>(children_.mid(0, firstRest), options_),
               std::make_shared<Wrap>(children_.mid(firstRest), options_)};
}

BoxPtr wrap(QList<BoxPtr> children, WrapOptions options) {
  return std::make_shared<Wrap>(std::move(children), options);
}

}  // namespace pdf
