#include "platform/ui/error_line.h"

#include <algorithm>

#include "platform/ui/style_role.h"

ErrorLine::ErrorLine(QWidget *parent) : QLabel(parent) {
  setWordWrap(true);
  setStyleRole(this, StyleRole::errorText);
}

void ErrorLine::setMessage(const QString &message) {
  if (message != text()) setText(message);
}

// The height a one-line message takes, measured as the label measures its text.
int ErrorLine::lineRoom() const {
  const int line =
      fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, QStringLiteral(u"بAg")).height();
  return line + 2 * margin() + contentsMargins().top() + contentsMargins().bottom();
}

QSize ErrorLine::sizeHint() const {
  const QSize hint = QLabel::sizeHint();
  return {hint.width(), std::max(hint.height(), lineRoom())};
}

QSize ErrorLine::minimumSizeHint() const {
  const QSize hint = QLabel::minimumSizeHint();
  return {hint.width(), std::max(hint.height(), lineRoom())};
}

int ErrorLine::heightForWidth(int width) const {
  return std::max(text().isEmpty() ? 0 : QLabel::heightForWidth(width), lineRoom());
}
