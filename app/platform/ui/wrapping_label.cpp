#include "platform/ui/wrapping_label.h"

#include <QEvent>

namespace {
constexpr qsizetype kKeptWidths = 8;
}

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

WrappingLabel::Sizing WrappingLabel::sizing() const {
  return {text(), wordWrap(), textFormat(), textInteractionFlags(), margin(), indent(), contentsMargins()};
}

int WrappingLabel::heightForWidth(int width) const {
  const Sizing now = sizing();
  if (!(now == measuredWith_)) {
    measuredWith_ = now;
    heights_.clear();
  }
  for (const auto &[seenWidth, height] : heights_)
    if (seenWidth == width) return height;
  const int height = QLabel::heightForWidth(width);
  if (heights_.size() == kKeptWidths) heights_.remove(0);
  heights_.append({width, height});
  return height;
}

void WrappingLabel::changeEvent(QEvent *event) {
  // A new font, style sheet or direction sizes the text anew.
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange:
      heights_.clear();
      break;
    default:
      break;
  }
  QLabel::changeEvent(event);
}

#include "moc_wrapping_label.cpp"
