#include "platform/ui/elided_label.h"

#include <QResizeEvent>

#include "platform/core/text_limits.h"
#include "platform/ui/tooltip_text.h"

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setFullText(text);
}

void ElidedLabel::setFullText(const QString &text) {
  if (text == full_ && !QLabel::text().isEmpty()) return;
  full_ = text;
  setToolTip(tooltipText(text));
  elide();
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

// A text far longer than any line (a name of hundreds of kilobytes) is measured and cut from its
// first part only.
QString ElidedLabel::measured() const { return text_limits::excerpt(full_, 400, 1); }

QSize ElidedLabel::sizeHint() const {
  return {fontMetrics().horizontalAdvance(measured()), QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() { setText(fontMetrics().elidedText(measured(), Qt::ElideRight, qMax(0, width()))); }

#include "moc_elided_label.cpp"
