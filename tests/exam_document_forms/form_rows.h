// Expected block rows of a form, written with the exam's own title and marks fields.
#pragma once
#include <QString>

inline QString row(const char *key, const QString &title, int marks, int items, int page) {
  return QStringLiteral("%1 | %2 | %3 | %4 | %5").arg(QString::fromUtf8(key), title).arg(marks).arg(items).arg(page);
}
