// The one reading of a list of records stored as JSON text under a preference key, for the
// assignments cache and the teacher's question bank. Whatever cannot be read (text that is no
// JSON or no list, an entry that is no record, one record with a value of the wrong kind) is
// kept aside with the whole stored value before anything replaces it; the records that can be
// read are kept, and written back at once, so one bad record never hides the others.
#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "platform/core/json.h"
#include "platform/core/preference_aside.h"

namespace stored_record_list {
struct Read {
  QList<Json> records;     // the readable records, in stored order
  bool keptAside = false;  // the stored value, or part of it, could not be read and now lives aside
};

// check is called on every object and throws when the record cannot be read.
Read load(const preference_aside::Reader &reader, const std::function<void(const Json &)> &check);
void save(const QString &key, const Json &list);
}  // namespace stored_record_list
