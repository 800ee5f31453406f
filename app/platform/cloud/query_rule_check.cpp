#include "platform/cloud/query_rule_check.h"

#include <algorithm>

namespace query_rules {

namespace {

using Kind = RuleCondition::Kind;

// The filter's field when it is one top-level field (the rules look at top-level fields only).
std::optional<std::string> topLevelName(const WhereFilter &filter) {
  if (filter.field.segments().size() != 1) return std::nullopt;
  return filter.field.segments().front();
}

// The request as a read of no document: for conditions the listed documents play no part in.
RuleRequest withoutDocument(const RuleRequest &request) {
  RuleRequest read = request;
  read.operation = RuleRequest::Operation::get;
  read.oldData.reset();
  read.newData.reset();
  read.query.reset();
  return read;
}

// The request as a read of the document the filters pin down: a condition on the document's
// fields that holds for it holds for every result, as each result holds those values.
RuleRequest withPinnedDocument(const RuleRequest &request) {
  RuleRequest read = withoutDocument(request);
  read.oldData = pinnedFields(*request.query);
  return read;
}

// Every result's list field holds prefix + the caller's uid: an array-contains of that value,
// or an array-contains-any of that value alone (or an equality on the whole list).
bool listFilterHoldsUid(const RuleCondition &condition, const RuleRequest &request, const RuleBindings &bindings) {
  if (request.uid.isEmpty() || condition.fields().isEmpty()) return false;
  const std::string field = json::toStd(condition.fields().front());
  const Json wanted = json::toStd(condition.binding() + request.uid);
  const auto pins = [&](const WhereFilter &filter) {
    if (topLevelName(filter) != field) return false;
    if (filter.op == WhereOp::arrayContains) return filter.value == wanted;
    if (filter.op == WhereOp::arrayContainsAny) {
      return filter.value.is_array() && !filter.value.empty() &&
             std::all_of(filter.value.begin(), filter.value.end(), [&](const Json &item) { return item == wanted; });
    }
    return false;
  };
  const std::vector<WhereFilter> &filters = request.query->filters;
  return std::any_of(filters.begin(), filters.end(), pins) || condition.holds(withPinnedDocument(request), bindings);
}

}  // namespace

Json pinnedFields(const QueryDefinition &query) {
  Json pinned = Json::object();
  for (const WhereFilter &filter : query.filters) {
    const std::optional<std::string> name = topLevelName(filter);
    if (!name) continue;
    if (filter.op == WhereOp::equal) {
      pinned[*name] = filter.value;
    } else if (filter.op == WhereOp::in && filter.value.is_array() && filter.value.size() == 1) {
      pinned[*name] = filter.value.front();
    }
  }
  return pinned;
}

bool holdsForEveryResult(const RuleCondition &condition, const RuleRequest &request, const RuleBindings &bindings) {
  if (request.operation != RuleRequest::Operation::list || !request.query) return false;
  switch (condition.kind()) {
    // Decided by the caller, the path or other stored documents, or about writes only (which
    // a read passes).
    case Kind::always:
    case Kind::signedIn:
    case Kind::notAnonymous:
    case Kind::verifiedAddress:
    case Kind::signedOut:
    case Kind::uidIs:
    case Kind::storedDocumentFieldIsUid:
    case Kind::storedDocumentFieldEquals:
    case Kind::fieldsUnchanged:
    case Kind::fieldsAbsent:
    case Kind::onlyFieldsChange:
    case Kind::onlyMapFieldsChange:
    case Kind::fieldStepAtMost:
    case Kind::fieldMovesBy:
    case Kind::shareAndSum:
    case Kind::itemCountMovesByOne:
    case Kind::itemCountsAreZero:
    case Kind::itemTextsAtMost:
    case Kind::itemsFit:
    case Kind::itemCountsKept:
    case Kind::textItemsFit:
    case Kind::listGainsOnlyUid:
    case Kind::listNamesOnlyOwnerOf:
    case Kind::listHoldsAtLeast:
    case Kind::fieldIsRequestTime:
    case Kind::idBeginsWithUid:
    case Kind::keysOnly:
    case Kind::textAtMost:
    case Kind::bindingMatches:
    case Kind::fieldMovesByDocumentField:
    case Kind::listedDocumentsHold:
    // Another document, named from the path and the caller: a template that reads a field of
    // the listed document has no value here, so it refuses.
    case Kind::documentExists:
    case Kind::documentFieldIs:
    case Kind::documentFieldIsUid:
    case Kind::documentFieldIsRequestTime:
      return condition.holds(withoutDocument(request), bindings);
    // On the listed document's own fields.
    case Kind::fieldEquals:
    case Kind::fieldIsUid:
    case Kind::fieldHasPrefix:
    case Kind::fieldIsBinding:
    case Kind::idIsJoined:
    case Kind::numberInRange:
      return condition.holds(withPinnedDocument(request), bindings);
    case Kind::storedListHoldsUid:
      return listFilterHoldsUid(condition, request, bindings);
    case Kind::allOf:
      return std::all_of(condition.parts().begin(), condition.parts().end(),
                         [&](const RuleCondition &part) { return holdsForEveryResult(part, request, bindings); });
    case Kind::anyOf:
      // One alternative must cover every result; results met by different alternatives are not
      // proven from the filters.
      return std::any_of(condition.parts().begin(), condition.parts().end(),
                         [&](const RuleCondition &part) { return holdsForEveryResult(part, request, bindings); });
    default:
      // A kind that does not say how a list is judged refuses every list.
      return false;
  }
}

}  // namespace query_rules
