#include "platform/cloud/ordered_field_index.h"

#include "platform/cloud/value_order.h"

bool OrderedFieldIndex::Less::operator()(const Entry &a, const Entry &b) const {
  const int c = value_order::compare(a.value, b.value);
  if (c) return c < 0;
  return a.id < b.id;
}

void OrderedFieldIndex::add(const QString &id, const Json &data) {
  if (const Json *value = field_.find(data)) entries_.insert({*value, id});
}

void OrderedFieldIndex::remove(const QString &id, const Json &data) {
  if (const Json *value = field_.find(data)) entries_.erase({*value, id});
}
