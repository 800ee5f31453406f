// A query as plain data, shared by every backend: the collection it reads, its filters, its
// order, its limit and its start cursor.
#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "platform/cloud/field_path.h"
#include "platform/core/json.h"

enum class WhereOp {
  equal,
  notEqual,
  lessThan,
  lessThanOrEqual,
  greaterThan,
  greaterThanOrEqual,
  arrayContains,
  arrayContainsAny,
  in,
  notIn,
};

struct WhereFilter {
  FieldPath field;
  WhereOp op = WhereOp::equal;
  Json value;
};

struct OrderBy {
  FieldPath field;
  bool descending = false;
};

struct QueryCursor {
  // One value per order-by field, in order; a prefix is allowed.
  std::vector<Json> values;
  bool inclusive = true;  // startAt: true, startAfter: false
};

struct QueryDefinition {
  // The collection path ("teachers/u1/student_portals"); for a collection group, empty and
  // collectionId names every collection of that id at any depth.
  QString collectionPath;
  QString collectionId;
  bool allDescendants = false;
  std::vector<WhereFilter> filters;
  std::vector<OrderBy> orderBy;
  std::optional<int> limit;
  bool limitToLast = false;
  std::optional<QueryCursor> start;
  // Set when the query was built from an invalid path or id; running it fails with this.
  QString problem;
};
