// The documents of one loaded collection in the order of one field, then of their ids (those
// without the field are left out, as a query ordered on it leaves them out). A query ordered
// on that field alone reads its first rows, or its last ones, and stops at its limit instead of
// sorting the whole collection; commits keep it current, one document at a time.
#pragma once
#include <QString>
#include <set>
#include <utility>

#include "platform/cloud/field_path.h"
#include "platform/cloud/query_engine.h"
#include "platform/core/json.h"

class OrderedFieldIndex {
 public:
  struct Entry {
    Json value;
    QString id;
  };
  // A place between entries: the start or the end of a kind of value (no value), or just
  // before or just after one value.
  struct Boundary {
    int kind;
    const Json *value;
    bool after;
  };
  struct Less {
    using is_transparent = void;
    bool operator()(const Entry &a, const Entry &b) const;
    bool operator()(const Entry &a, const Boundary &b) const;
    bool operator()(const Boundary &a, const Entry &b) const;
  };
  using Entries = std::set<Entry, Less>;
  using Span = std::pair<Entries::const_iterator, Entries::const_iterator>;

  explicit OrderedFieldIndex(FieldPath field) : field_(std::move(field)) {}

  const FieldPath &field() const { return field_; }
  // Ascending by the field's value, then by id.
  const Entries &entries() const { return entries_; }
  // The entries whose value lies in the range, found in logarithmic time.
  Span within(const query_engine::ValueRange &range) const;

  void add(const QString &id, const Json &data);
  void remove(const QString &id, const Json &data);

 private:
  FieldPath field_;
  Entries entries_;
};
