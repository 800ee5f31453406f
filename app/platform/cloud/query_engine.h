// Runs a query over documents held in memory: filters, order (explicit fields, then the
// inequality fields, then the document name), start cursor and limits.
#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/cloud/query_definition.h"
#include "platform/core/json.h"

namespace query_engine {

struct Candidate {
  const QString *name;  // the id within one collection, the full path across a group
  const Json *data;
};

// The order results come in: the explicit order, then the inequality fields not ordered yet
// (the document name breaks the remaining ties).
std::vector<OrderBy> effectiveOrder(const QueryDefinition &query);

// The values of one field a match can hold, as the query's filters on that field (==, <, <=, >,
// >=) bound them. A range filter holds within its value's kind, so such a field is bounded to
// that kind too; an ordered index then reads only the entries inside, not those of other kinds.
struct ValueRange {
  bool empty = false;       // the filters contradict each other: nothing can match
  std::optional<int> kind;  // value_order::kindRank of every match, when bounded
  std::optional<Json> low;  // the least value a match can hold
  bool lowInclusive = true;
  std::optional<Json> high;  // the greatest
  bool highInclusive = true;
};
ValueRange rangeOf(const QueryDefinition &query, const FieldPath &field);

// Throws CloudError "invalid-argument" for a query that cannot run.
void validate(const QueryDefinition &query);

// Whether the document passes every filter.
bool matches(const QueryDefinition &query, const Json &data);

// Indexes into candidates of the result, in result order. Validates first.
std::vector<size_t> run(const QueryDefinition &query, const std::vector<Candidate> &candidates);

// The same when the candidates already come in the query's order (or, for limit-to-last, in its
// reverse): next() gives them one by one (none at the end) and is called only until the limit
// is reached. The result as positions in the order read. Does not validate.
std::vector<size_t> takeInOrder(const QueryDefinition &query, const std::function<std::optional<Candidate>()> &next);

}  // namespace query_engine
