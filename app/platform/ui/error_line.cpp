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

int ErrorLine::lineRoom() const { return fontMetrics().lineSpacing() + contentsMargins().top() + contentsMargins().bottom(); }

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
