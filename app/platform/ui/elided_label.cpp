#include "platform/ui/elided_label.h"

#include <QResizeEvent>
#include <QTextLayout>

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

void ElidedLabel::setLineCount(int lines) {
  lines_ = std::max(1, lines);
  setWordWrap(lines_ > 1);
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

void ElidedLabel::elide() {
  const QString text = measured();
  const int width = qMax(0, this->width());
  if (lines_ == 1) {
    setText(fontMetrics().elidedText(text, Qt::ElideRight, width));
    return;
  }
  // The lines before the last are kept whole as the text wraps; the rest is cut on the last one.
  QTextLayout layout(text, font());
  layout.beginLayout();
  QStringList shown;
  qsizetype rest = 0;
  for (int n = 0; n < lines_ - 1; ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    shown << text.mid(line.textStart(), line.textLength()).trimmed();
    rest = line.textStart() + line.textLength();
  }
  layout.endLayout();
  if (rest < text.size()) shown << fontMetrics().elidedText(text.mid(rest).trimmed(), Qt::ElideRight, width);
  setText(shown.join(QLatin1Char('\n')));
}

#include "moc_elided_label.cpp"
