// What the preference store keeps of a file that is its JSON object but for some bytes (one
// damaged on the disk, an ill-formed UTF-8 sequence, the file cut short after some entries):
// every entry that can be read stays, and only a damaged value goes aside, whole, under
// "<key>.unreadable" (a later one under "<key>.unreadable.2" and on) as the text it had in the
// file, byte for byte. A value whose only damage is ill-formed UTF-8 still reads, each damaged
// sequence as U+FFFD, so a name with one bad byte costs that byte and not the store it sits in.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "platform/core/json.h"

namespace preference_file_salvage {

struct KeptAside {
  QString key;      // "<key>.unreadable", free among the values
  QByteArray text;  // the damaged value as it stood in the file (its bytes may be ill-formed UTF-8)
};

struct Salvage {
  nlohmann::json values = nlohmann::json::object();
  QList<KeptAside> keptAside;
  int readWithReplacements = 0;  // damaged values that still read, with U+FFFD for their bad bytes
  bool incomplete = false;       // what followed a break in the file's frame could not be read
};

// None when the file does not begin as an object at all (then nothing in it can be told apart).
std::optional<Salvage> of(const QByteArray &file);

// The one sentence the user reads about it, naming the whole file's copy kept aside.
QString notice(const Salvage &salvage, const QString &copyName);

}  // namespace preference_file_salvage
