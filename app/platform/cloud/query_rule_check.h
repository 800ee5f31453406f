// Whether a query may run, decided from the query alone, before it runs, as the online cloud
// decides it: a `list` condition holds only when every document the query's filters could let
// through is sure to meet it. What the store holds never changes the answer, so a refusal
// tells nothing about which documents match.
//
// Each condition kind says how it is judged for a list (see holdsForEveryResult):
//   - by the caller, the path and other stored documents, or only about writes (always,
//     signedIn, uidIs, storedDocumentFieldEquals, fieldsUnchanged, ...): judged as for a read
//     of no document;
//   - on the listed document's own fields (fieldEquals, fieldIsUid, ...): judged on the
//     document the query's equality filters pin down, fields no such filter names left out;
//   - storedListHoldsUid: needs an array-contains filter on the list for prefix + uid;
//   - allOf and anyOf: from their parts.
// A kind that names none of these is refused for every list.
#pragma once
#include "platform/cloud/cloud_rule_set.h"

namespace query_rules {

// The request is a list carrying its query; bindings are those of the listed collection's
// path (the document's own id is never bound: the query may return any id).
bool holdsForEveryResult(const RuleCondition &condition, const RuleRequest &request, const RuleBindings &bindings);

// The top-level fields every result of the query holds, with their values: those that an
// equality filter (or an "in" of one value) fixes.
Json pinnedFields(const QueryDefinition &query);

}  // namespace query_rules
