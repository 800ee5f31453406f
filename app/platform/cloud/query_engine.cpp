#include "platform/cloud/query_engine.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/value_order.h"

namespace query_engine {

namespace {

bool isInequality(WhereOp op) {
  return op == WhereOp::lessThan || op == WhereOp::lessThanOrEqual || op == WhereOp::greaterThan ||
         op == WhereOp::greaterThanOrEqual || op == WhereOp::notEqual || op == WhereOp::notIn;
}

bool takesList(WhereOp op) { return op == WhereOp::in || op == WhereOp::notIn || op == WhereOp::arrayContainsAny; }

bool containsEqual(const Json &list, const Json &value) {
  return std::any_of(list.begin(), list.end(), [&](const Json &e) { return value_order::equal(e, value); });
}

bool passes(const WhereFilter &filter, const Json *field) {
  if (!field) return false;
  const Json &v = *field;
  switch (filter.op) {
    case WhereOp::equal:
      return value_order::equal(v, filter.value);
    case WhereOp::notEqual:
      return !v.is_null() && !value_order::equal(v, filter.value);
    case WhereOp::lessThan:
    case WhereOp::lessThanOrEqual:
    case WhereOp::greaterThan:
    case WhereOp::greaterThanOrEqual: {
      // Ranges hold within one kind of value: a number is never "less than" a string.
      if (value_order::kindRank(v) != value_order::kindRank(filter.value)) return false;
      const int c = value_order::compare(v, filter.value);
      if (filter.op == WhereOp::lessThan) return c < 0;
      if (filter.op == WhereOp::lessThanOrEqual) return c <= 0;
      if (filter.op == WhereOp::greaterThan) return c > 0;
      return c >= 0;
    }
    case WhereOp::arrayContains:
      return v.is_array() && containsEqual(v, filter.value);
    case WhereOp::arrayContainsAny:
      return v.is_array() &&
             std::any_of(filter.value.begin(), filter.value.end(), [&](const Json &x) { return containsEqual(v, x); });
    case WhereOp::in:
      return containsEqual(filter.value, v);
    case WhereOp::notIn:
      return !v.is_null() && !containsEqual(filter.value, v);
  }
  return false;
}

struct Row {
  size_t index;
  std::vector<const Json *> keys;
  const QString *name;
};

int compareRows(const Row &a, const Row &b, const std::vector<OrderBy> &order) {
  for (size_t i = 0; i < order.size(); ++i) {
    int c = value_order::compare(*a.keys[i], *b.keys[i]);
    if (order[i].descending) c = -c;
    if (c) return c;
  }
  const int c = a.name->compare(*b.name);
  const bool descending = !order.empty() && order.back().descending;
  return descending ? -c : c;
}

// Where the row stands against the cursor: negative before it, zero on it, positive after.
int compareToCursor(const Row &row, const QueryCursor &cursor, const std::vector<OrderBy> &order) {
  for (size_t i = 0; i < cursor.values.size(); ++i) {
    int c = 0;
    if (i < order.size()) {
      c = value_order::compare(*row.keys[i], cursor.values[i]);
      if (order[i].descending) c = -c;
    } else {
      // One value past the order fields names the document.
      c = row.name->compare(
          QString::fromStdString(cursor.values[i].is_string() ? cursor.values[i].get<std::string>() : ""));
      if (!order.empty() && order.back().descending) c = -c;
      return c;
    }
    if (c) return c;
  }
  return 0;
}

}  // namespace

std::vector<OrderBy> effectiveOrder(const QueryDefinition &query) {
  std::vector<OrderBy> order = query.orderBy;
  for (const WhereFilter &f : query.filters) {
    if (!isInequality(f.op)) continue;
    const bool present = std::any_of(order.begin(), order.end(), [&](const OrderBy &o) { return o.field == f.field; });
    if (!present) order.push_back({f.field, false});
  }
  return order;
}

ValueRange rangeOf(const QueryDefinition &query, const FieldPath &field) {
  ValueRange range;
  const auto narrowKind = [&](const Json &value) {
    const int kind = value_order::kindRank(value);
    if (range.kind && *range.kind != kind) range.empty = true;
    range.kind = kind;
  };
  const auto raiseLow = [&](const Json &value, bool inclusive) {
    const int c = range.low ? value_order::compare(value, *range.low) : 1;
    if (c > 0 || (c == 0 && !inclusive)) {
      range.low = value;
      range.lowInclusive = inclusive;
    }
  };
  const auto lowerHigh = [&](const Json &value, bool inclusive) {
    const int c = range.high ? value_order::compare(value, *range.high) : -1;
    if (c < 0 || (c == 0 && !inclusive)) {
      range.high = value;
      range.highInclusive = inclusive;
    }
  };
  for (const WhereFilter &f : query.filters) {
    if (f.field != field) continue;
    switch (f.op) {
      case WhereOp::equal:
        narrowKind(f.value);
        raiseLow(f.value, true);
        lowerHigh(f.value, true);
        break;
      case WhereOp::greaterThan:
      case WhereOp::greaterThanOrEqual:
        narrowKind(f.value);
        raiseLow(f.value, f.op == WhereOp::greaterThanOrEqual);
        break;
      case WhereOp::lessThan:
      case WhereOp::lessThanOrEqual:
        narrowKind(f.value);
        lowerHigh(f.value, f.op == WhereOp::lessThanOrEqual);
        break;
      default:
        break;
    }
  }
  if (range.low && range.high) {
    const int c = value_order::compare(*range.low, *range.high);
    if (c > 0 || (c == 0 && !(range.lowInclusive && range.highInclusive))) range.empty = true;
  }
  return range;
}

void validate(const QueryDefinition &query) {
  auto fail = [](const QString &message) { throw CloudError::documents(QStringLiteral("invalid-argument"), message); };
  if (!query.problem.isEmpty()) fail(query.problem);
  for (const WhereFilter &f : query.filters) {
    if (f.field.isEmpty()) fail(QStringLiteral("a filter needs a field"));
    if (takesList(f.op) && (!f.value.is_array() || f.value.empty())) {
      fail(QStringLiteral("in, not-in and array-contains-any need a non-empty list: ") + f.field.toString());
    }
  }
  for (const OrderBy &o : query.orderBy) {
    if (o.field.isEmpty()) fail(QStringLiteral("an order needs a field"));
  }
  if (query.limit && *query.limit < 0) fail(QStringLiteral("a limit must not be negative"));
  if (query.limitToLast && query.orderBy.empty()) fail(QStringLiteral("limit-to-last needs an order"));
  if (query.start && query.start->values.size() > effectiveOrder(query).size() + 1) {
    fail(QStringLiteral("a cursor has more values than the query has order fields"));
  }
}

bool matches(const QueryDefinition &query, const Json &data) {
  return std::all_of(query.filters.begin(), query.filters.end(),
                     [&](const WhereFilter &f) { return passes(f, f.field.find(data)); });
}

namespace {
// The candidate as a row of the result, or none when a filter, a missing order field (the
// order cannot place it) or the start cursor leaves it out.
std::optional<Row> admit(const QueryDefinition &query, const std::vector<OrderBy> &order, size_t index,
                         const Candidate &candidate) {
  const Json &data = *candidate.data;
  if (!matches(query, data)) return std::nullopt;
  Row row{index, {}, candidate.name};
  row.keys.reserve(order.size());
  for (const OrderBy &o : order) {
    const Json *key = o.field.find(data);
    if (!key) return std::nullopt;
    row.keys.push_back(key);
  }
  if (query.start) {
    const int c = compareToCursor(row, *query.start, order);
    if (c < 0 || (c == 0 && !query.start->inclusive)) return std::nullopt;
  }
  return row;
}
}  // namespace

std::vector<size_t> takeInOrder(const QueryDefinition &query, const std::function<std::optional<Candidate>()> &next) {
  const std::vector<OrderBy> order = effectiveOrder(query);
  std::vector<size_t> result;
  const size_t limit = query.limit ? static_cast<size_t>(*query.limit) : SIZE_MAX;
  for (size_t i = 0; result.size() < limit; ++i) {
    const std::optional<Candidate> candidate = next();
    if (!candidate) break;
    if (admit(query, order, i, *candidate)) result.push_back(i);
  }
  return result;
}

std::vector<size_t> run(const QueryDefinition &query, const std::vector<Candidate> &candidates) {
  validate(query);
  const std::vector<OrderBy> order = effectiveOrder(query);
  std::vector<Row> rows;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (std::optional<Row> row = admit(query, order, i, candidates[i])) rows.push_back(std::move(*row));
  }
  auto less = [&](const Row &a, const Row &b) { return compareRows(a, b, order) < 0; };
  const size_t limit = query.limit ? static_cast<size_t>(*query.limit) : rows.size();
  if (limit < rows.size() && !query.limitToLast) {
    std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(limit), rows.end(), less);
    rows.resize(limit);
  } else {
    std::sort(rows.begin(), rows.end(), less);
    if (limit < rows.size()) rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(limit));
  }
  std::vector<size_t> result;
  result.reserve(rows.size());
  for (const Row &row : rows) result.push_back(row.index);
  return result;
}

}  // namespace query_engine
