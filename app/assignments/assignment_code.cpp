#include "assignments/assignment_code.h"

#include <QRandomGenerator>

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

QString normalize(const QString &typed) { return typed.trimmed().toUpper(); }

bool isWellFormed(const QString &code) {
  if (code.size() != kLength) return false;
  for (const QChar c : code)
    if (!kAlphabet.contains(c)) return false;
  return true;
}

QString pattern() { return QStringLiteral("[A-HJ-NP-Z2-9]{6}"); }
}  // namespace assignment_code
