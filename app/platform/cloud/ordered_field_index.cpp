#include "platform/cloud/ordered_field_index.h"

#include "platform/cloud/value_order.h"

bool OrderedFieldIndex::Less::operator()(const Entry &a, const Entry &b) const {
  const int c = value_order::compare(a.value, b.value);
  if (c) return c < 0;
  return a.id < b.id;
}

namespace {
bool entryBefore(const OrderedFieldIndex::Entry &entry, const OrderedFieldIndex::Boundary &boundary) {
  const int kind = value_order::kindRank(entry.value);
  if (kind != boundary.kind) return kind < boundary.kind;
  if (!boundary.value) return boundary.after;
  const int c = value_order::compare(entry.value, *boundary.value);
  return c ? c < 0 : boundary.after;
}
}  // namespace

bool OrderedFieldIndex::Less::operator()(const Entry &a, const Boundary &b) const { return entryBefore(a, b); }
bool OrderedFieldIndex::Less::operator()(const Boundary &a, const Entry &b) const { return !entryBefore(b, a); }

OrderedFieldIndex::Span OrderedFieldIndex::within(const query_engine::ValueRange &range) const {
  if (range.empty) return {entries_.end(), entries_.end()};
  auto first = entries_.begin();
  auto last = entries_.end();
  if (range.kind) {
    const int kind = *range.kind;
    first = entries_.lower_bound(range.low ? Boundary{kind, &*range.low, !range.lowInclusive}
                                           : Boundary{kind, nullptr, false});
    last = entries_.lower_bound(range.high ? Boundary{kind, &*range.high, range.highInclusive}
                                           : Boundary{kind, nullptr, true});
  }
  return {first, last};
}

void OrderedFieldIndex::add(const QString &id, const Json &data) {
  if (const Json *value = field_.find(data)) entries_.insert({*value, id});
}

void OrderedFieldIndex::remove(const QString &id, const Json &data) {
  if (const Json *value = field_.find(data)) entries_.erase({*value, id});
}
