// The documents of one loaded collection in the order of one field, then of their ids (those
// without the field are left out, as a query ordered on it leaves them out). A query ordered
// on that field alone reads its first rows, or its last ones, and stops at its limit instead of
// sorting the whole collection; commits keep it current, one document at a time.
#pragma once
#include <QString>
#include <set>

#include "platform/cloud/field_path.h"
#include "platform/core/json.h"

class OrderedFieldIndex {
 public:
  struct Entry {
    Json value;
    QString id;
  };
  struct Less {
    bool operator()(const Entry &a, const Entry &b) const;
  };
  using Entries = std::set<Entry, Less>;

  explicit OrderedFieldIndex(FieldPath field) : field_(std::move(field)) {}

  const FieldPath &field() const { return field_; }
  // Ascending by the field's value, then by id.
  const Entries &entries() const { return entries_; }

  void add(const QString &id, const Json &data);
  void remove(const QString &id, const Json &data);

 private:
  FieldPath field_;
  Entries entries_;
};
