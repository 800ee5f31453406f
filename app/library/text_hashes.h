// The two small hashes that name the library's files on disk and in preferences.
#pragma once
#include <QByteArray>
#include <QString>

// Jenkins' one-at-a-time hash over the UTF-16 code units, low 30 bits, 1 in place of 0, in
// decimal: the key of a file path in the reader's preferences and the activity log.
QString pathHash(const QString &path);
// 32-bit FNV-1a over the bytes, lower-case hexadecimal without leading zeros.
QString fnv1aHex(const QByteArray &bytes);
