// Values put into the preference file as another program (or a damaged disk) would leave them:
// any JSON at all under a key, written into the file, which the store then reads again as at a
// restart. For the tests of what readers do with values they cannot use.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace stored_values {
// Stores `json` (any JSON text) under key: a text as the store keeps texts, any other value
// written into the preference file, which the store then reads again.
void storeRaw(const QString &key, const QByteArray &json);
// Every aside copy of key ("<key>.unreadable", "<key>.unreadable.2", ...): a text as itself (in
// UTF-8), any other value as its JSON.
QList<QByteArray> asideCopies(const QString &key);
}  // namespace stored_values
