// The composite indexes the online service needs for queries. It keeps an index of every field on
// its own by itself, ascending, descending and for array membership, and merges those of several
// equality filters (==, in, array-contains); a query that also orders or compares on a field
// (explicitly, or through a range or != filter) needs a composite index of its equality fields
// followed by its order fields in their directions, unless it orders on one field and has no
// equality filter. A query without its index is refused with FAILED_PRECONDITION. A project
// declares its composite indexes in "firestore.indexes.json", deployed beside the rules.
//
// An index serves a query when its fields end with the query's order fields, directions and
// all, and begin with equality fields of the query (any direction); several such indexes together
// serve a query whose equality fields they cover between them, as the service merges them.
//
// The service's own single-field indexes serve one collection at a time: a query of every
// collection of an id (a collection group) that filters or orders on a field needs that field's
// single-field index in the collection-group scope, which the project declares as an exemption of
// the field ("fieldOverrides"), unless a composite index of the group serves it. The same
// exemptions carry a field's time-to-live policy (documents removed by the service some time
// after the time the field holds).
#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "platform/cloud/field_path.h"
#include "platform/cloud/query_definition.h"

struct QueryIndexField {
  enum class Mode { ascending, descending, contains };
  FieldPath field;
  Mode mode = Mode::ascending;

  static QueryIndexField ascending(const FieldPath &field) { return {field, Mode::ascending}; }
  static QueryIndexField descending(const FieldPath &field) { return {field, Mode::descending}; }
  // For array-contains and array-contains-any filters.
  static QueryIndexField contains(const FieldPath &field) { return {field, Mode::contains}; }
  bool operator==(const QueryIndexField &) const = default;
};

struct QueryIndex {
  QString collectionId;          // the last segment of the collections it covers
  bool collectionGroup = false;  // the scope: every collection of that id, or one at a time
  std::vector<QueryIndexField> fields;
  bool operator==(const QueryIndex &) const = default;
};

// An exemption of one field from the service's own single-field indexes: the indexes it keeps
// of the field instead (those of one collection at a time, unless a time-to-live field, and
// those of every collection of the id), and whether it removes documents past the field's time.
struct QueryFieldOverride {
  QString collectionId;
  FieldPath field;
  std::vector<QueryIndexField::Mode> collectionGroup;  // the field's indexes across the group
  bool timeToLive = false;                             // (a time-to-live field keeps no index)
  bool operator==(const QueryFieldOverride &) const = default;
};

namespace query_index {

// The composite index the query needs, or none when the service's own indexes serve it. The
// order is the one the query is sent in (limit-to-last reverses it).
std::optional<QueryIndex> needed(const QueryDefinition &query);
// The collection-group single-field indexes a query of a collection group needs when no
// composite index serves it: one per field it filters or orders on (empty for any other query).
std::vector<QueryFieldOverride> neededExemptions(const QueryDefinition &query);
// Whether the query runs on a service that holds these composite indexes and exemptions.
bool served(const QueryDefinition &query, const std::vector<QueryIndex> &declared,
            const std::vector<QueryFieldOverride> &exemptions = {});
// What the service lacks to serve the query, as describe() words it; empty when served.
QString missing(const QueryDefinition &query, const std::vector<QueryIndex> &declared,
                const std::vector<QueryFieldOverride> &exemptions = {});
// "teacher_notifications (recipientKeys CONTAINS, createdAt DESCENDING)".
QString describe(const QueryIndex &index);
// "answers (every collection) (uid ASCENDING)".
QString describe(const QueryFieldOverride &exemption);
// The index file the project deploys.
QString fileText(const std::vector<QueryIndex> &declared, const std::vector<QueryFieldOverride> &exemptions = {});

}  // namespace query_index
