#include "assignments/assignment_code.h"

#include <QRandomGenerator>

#include "platform/core/typed_secret.h"

namespace assignment_code {
const QString kAlphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");

QString generate() {
  QString code;
  code.reserve(kLength);
  QRandomGenerator *source = QRandomGenerator::system();
  for (int i = 0; i < kLength; ++i)
    code.append(kAlphabet.at(static_cast<int>(source->bounded(static_cast<quint32>(kAlphabet.size())))));
  return code;
}

QString normalize(const QString &typed) {
  // The code has neither spaces nor dashes: any a paste carries inside it are left out too.
  QString code = typed_secret::plainCode(typed);
  code.remove(QLatin1Char(' '));
  code.remove(QLatin1Char('-'));
  return code;
}

bool isWellFormed(const QString &code) {
  if (code.size() != kLength) return false;
  for (const QChar c : code)
    if (!kAlphabet.contains(c)) return false;
  return true;
}

QString pattern() { return QStringLiteral("[A-HJ-NP-Z2-9]{6}"); }
}  // namespace assignment_code
