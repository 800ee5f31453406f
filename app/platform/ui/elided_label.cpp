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

void ElidedLabel::changeEvent(QEvent *event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange) refit();
}

void ElidedLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  refit();
}

// The label starts on the reading side of the screen even when its text starts with a Latin
// word, and a closing bracket after Latin text stays beside it in a right-to-left line.
void ElidedLabel::refit() {
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, qMax(0, contentsRect().width()));
  setText(rtl && shown.endsWith(QLatin1Char(')')) ? shown + QChar(0x200E) : shown);
}
