#include "platform/core/answer_form.h"

#include <QRegularExpression>

#include "platform/core/ecma_regex.h"

namespace text {

QString answerForm(const QString &answer) {
  static const QRegularExpression spaces = ecmaRegex(QStringLiteral("\\s+"));
  static const QRegularExpression outerMarks =
      ecmaRegex(QStringLiteral("^[\\.\\,\\!\\?\\:\\;]+|[\\.\\,\\!\\?\\:\\;]+$"));
  QString s = answer.trimmed().toLower();
  s.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x2018), QLatin1Char('\''));
  s.replace(QChar(0x201C), QLatin1Char('"')).replace(QChar(0x201D), QLatin1Char('"'));
  s.replace(spaces, QStringLiteral(" "));
  s.remove(outerMarks);
  return s.trimmed();
}

}  // namespace text
