// A stored value its reader cannot use, whole or in part, is kept as it was stored (whatever
// its JSON kind) under "<key>.unreadable" before anything replaces it, so it can still be looked
// at or recovered; a later, different damaged value of the same key goes to "<key>.unreadable.2"
// and on, so no kept value is ever written over. The key is then cleared, and a reader that could
// read part of the value writes that part back itself: the next read finds only what it can use.
//
// The user is told once per value kept, in the reader's own sentence, through the preference
// store's notices, which the shell shows over whichever page read the store first.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"
#include "platform/core/preference_key.h"

namespace preference_aside {
// Every kept-aside copy of any key.
inline const PreferenceCopies keptAside{".unreadable"};
QString asideKey(const QString &key);
// Where a store that keeps entries aside keeps them for the key: "<key>.unreadable_entries".
QString entriesAsideKey(const QString &key);

// Who reads a key and what the user is told when a value of it is kept aside.
struct Reader {
  QString key;
  QString name;    // the reader, for the log line
  QString notice;  // the Arabic sentence for the user
};

// Keeps the stored value aside whole and clears the key; logs one line naming the reader and the
// reason. The notice is told only when the value was not kept already. False when the key held
// nothing.
bool keepAside(const Reader &reader, const QString &reason);

// For a store that keeps aside the entries it cannot read rather than its whole value: adds the
// texts not kept yet to the list of texts under the reader's key ("<key>.unreadable_entries"),
// logs, and tells the notice when any was new. True when any was new.
bool keepEntriesAside(const Reader &reader, const QStringList &texts);

// "تعذرت قراءة بيانات <what> المحفوظة على هذا الجهاز؛ ..." for readers without a sentence of their
// own.
QString noticeAbout(const QString &what);

// Readers of the common kinds of value. Each gives what it can use of the stored value; whatever
// it cannot use is kept aside first.

// A list of texts: a list with other entries among its texts keeps its texts (written back at
// once); any other value reads as empty.
QStringList readTextList(const Reader &reader);
// A whole number; any other value reads as none.
std::optional<qint64> readWholeNumber(const Reader &reader);
// A whole number from `least` to `most` (the stars of a game, a count that must fit an int); any
// other value, or a number outside the range, is kept aside and reads as none: never cut to fit.
std::optional<qint64> readWholeNumber(const Reader &reader, qint64 least, qint64 most);
// A place in a fixed list (a chosen target, a tab), which its reader takes as the nearest end
// when it lies outside `least`..`most`: such a number is kept aside and the nearest end written
// in its place, so the next read finds what this one gave. Any other value reads as none.
std::optional<qint64> readNearestWithin(const Reader &reader, qint64 least, qint64 most);
// A text; any other value reads as none.
std::optional<QString> readText(const Reader &reader);

// A JSON value a store keeps as its text.
struct JsonText {
  std::optional<Json> value;  // none when absent, blank (or null) or unreadable
  // The stored value was kept aside: the text was no JSON, or the value was stored as JSON
  // itself rather than as its text (it is still given in `value` when it is a list or a map, so
  // the store keeps its entries and writes them back in its own form).
  bool keptAside = false;
};
JsonText readJsonText(const Reader &reader);
}  // namespace preference_aside
