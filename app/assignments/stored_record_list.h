// The one reading of a list of records stored as JSON text under a preference key, for the
// assignments cache and the teacher's question bank. A list that cannot be read as a whole
// (not JSON, not a list, one record with a value of the wrong kind) reads as empty, and its
// text is moved aside before anything replaces it, so a later save never wipes it.
#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "platform/core/json.h"

namespace stored_record_list {
struct Read {
  QList<Json> records;     // the objects of the list, in stored order (other elements skipped)
  bool keptAside = false;  // the stored text could not be read and now lives aside
};

// check is called on every object and throws when the record cannot be read; the first throw
// spoils the whole list.
Read load(const QString &key, const QString &reader, const std::function<void(const Json &)> &check);
void save(const QString &key, const Json &list);
}  // namespace stored_record_list
