// A one-page PDF protected as a publisher protects one (the standard 40-bit handler, an empty
// password to open it), with the permissions given, for the reader's copy permission.
#pragma once
#include <QByteArray>
#include <QString>

// permissions: the file's "/P"; -4 allows everything, -20 all but copying its text.
QByteArray encryptedPdf(const QString &text, qint32 permissions);
