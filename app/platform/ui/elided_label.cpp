#include "platform/ui/elided_label.h"

#include <QResizeEvent>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setFullText(text);
}

void ElidedLabel::setFullText(const QString &text) {
  if (text == full_ && !QLabel::text().isEmpty()) return;
  full_ = text;
  setToolTip(text);
  refit();
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  refit();
}

void ElidedLabel::refit() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, qMax(0, contentsRect().width()))); }
