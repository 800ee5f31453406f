#include "platform/ui/one_line_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include "platform/core/text_limits.h"
#include "platform/ui/tooltip_text.h"

OneLineLabel::OneLineLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize OneLineLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QString OneLineLabel::shown() const {
  // A text far longer than any line is measured from its first part only.
  const QString line = text_limits::excerpt(text(), 400, 1);
  return fontMetrics().elidedText(line, Qt::ElideRight, std::max(0, contentsRect().width()));
}

bool OneLineLabel::isCut() const { return shown() != text(); }

void OneLineLabel::retip() {
  const QString tip = isCut() ? tooltipText(text()) : QString();
  if (toolTip() != tip) setToolTip(tip);
}

bool OneLineLabel::event(QEvent *event) {
  const bool handled = QLabel::event(event);
  // The text, the font (a style sheet's role) or the style changed: the cut may too.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::DynamicPropertyChange || event->type() == QEvent::Polish)
    retip();
  return handled;
}

void OneLineLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  retip();
}

void OneLineLabel::paintEvent(QPaintEvent *) {
  retip();
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                        palette(), isEnabled(), shown(), foregroundRole());
}

#include "moc_one_line_label.cpp"
