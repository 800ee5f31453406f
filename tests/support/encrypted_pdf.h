// A one-page PDF protected as a publisher protects one (the standard 40-bit handler), with the
// permissions given, for the reader's copy permission. It opens with no password unless one is
// given; then only that password (or the owner's, which no test knows) opens it.
#pragma once
#include <QByteArray>
#include <QString>

// permissions: the file's "/P"; -4 allows everything, -20 all but copying its text.
QByteArray encryptedPdf(const QString &text, qint32 permissions, const QByteArray &openPassword = {});
