#include "shell/services/speech_text.h"

#include <QRegularExpression>

namespace speech_text {
QString clean(const QString &text) {
  static const QRegularExpression marks(QStringLiteral(u"[✓✗•\\r\\n]"));
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  QString out = text;
  return out.replace(marks, QStringLiteral(" ")).replace(blanks, QStringLiteral(" ")).trimmed();
}
}  // namespace speech_text
