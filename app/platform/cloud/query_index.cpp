#include "platform/cloud/query_index.h"

#include <QStringList>
#include <algorithm>

#include "platform/cloud/firestore_requests.h"
#include "platform/cloud/firestore_values.h"
#include "platform/cloud/query_engine.h"

namespace query_index {

namespace {

using Mode = QueryIndexField::Mode;

bool isEquality(WhereOp op) { return op == WhereOp::equal || op == WhereOp::in; }
bool isMembership(WhereOp op) { return op == WhereOp::arrayContains || op == WhereOp::arrayContainsAny; }

// What a query asks of an index: its equality fields (in the order its filters name them) and
// the order it reads in.
struct Shape {
  std::vector<QueryIndexField> equalities;
  std::vector<QueryIndexField> order;
};

bool holdsField(const std::vector<QueryIndexField> &fields, const FieldPath &field) {
  return std::any_of(fields.begin(), fields.end(), [&](const QueryIndexField &f) { return f.field == field; });
}

Shape shapeOf(const QueryDefinition &query) {
  Shape shape;
  for (const WhereFilter &filter : query.filters) {
    if (!isEquality(filter.op) && !isMembership(filter.op)) continue;
    const QueryIndexField wanted{filter.field, isMembership(filter.op) ? Mode::contains : Mode::ascending};
    if (std::find(shape.equalities.begin(), shape.equalities.end(), wanted) == shape.equalities.end())
      shape.equalities.push_back(wanted);
  }
  const bool reversed = firestore_requests::sentReversed(query);
  for (const OrderBy &o : query_engine::effectiveOrder(query)) {
    // An order on a field an equality filter fixes orders nothing.
    const bool fixed = std::any_of(shape.equalities.begin(), shape.equalities.end(), [&](const QueryIndexField &f) {
      return f.field == o.field && f.mode != Mode::contains;
    });
    if (fixed || holdsField(shape.order, o.field)) continue;
    shape.order.push_back({o.field, o.descending != reversed ? Mode::descending : Mode::ascending});
  }
  return shape;
}

bool needsComposite(const Shape &shape) {
  return !shape.order.empty() && (shape.order.size() > 1 || !shape.equalities.empty());
}

// The equality fields this index takes the query's place for, when it serves the query's order.
std::optional<std::vector<QueryIndexField>> equalitiesServed(const QueryIndex &index, const Shape &shape) {
  if (index.fields.size() < shape.order.size()) return std::nullopt;
  const size_t prefix = index.fields.size() - shape.order.size();
  if (!std::equal(shape.order.begin(), shape.order.end(), index.fields.begin() + static_cast<std::ptrdiff_t>(prefix)))
    return std::nullopt;
  std::vector<QueryIndexField> served;
  for (size_t i = 0; i < prefix; ++i) {
    const QueryIndexField &field = index.fields[i];
    // An equality field serves in either direction; an array field only as one.
    const auto match = std::find_if(shape.equalities.begin(), shape.equalities.end(), [&](const QueryIndexField &e) {
      return e.field == field.field && (e.mode == Mode::contains) == (field.mode == Mode::contains);
    });
    if (match == shape.equalities.end()) return std::nullopt;
    served.push_back(*match);
  }
  return served;
}

const char *modeText(Mode mode) {
  switch (mode) {
    case Mode::ascending:
      return "ASCENDING";
    case Mode::descending:
      return "DESCENDING";
    case Mode::contains:
      return "CONTAINS";
  }
  return "ASCENDING";
}

}  // namespace

std::optional<QueryIndex> needed(const QueryDefinition &query) {
  const Shape shape = shapeOf(query);
  if (!needsComposite(shape)) return std::nullopt;
  QueryIndex index{query.collectionId, query.allDescendants, shape.equalities};
  index.fields.insert(index.fields.end(), shape.order.begin(), shape.order.end());
  return index;
}

namespace {
// Whether these composite indexes serve a query that needs one.
bool compositeServes(const QueryDefinition &query, const Shape &shape, const std::vector<QueryIndex> &declared) {
  std::vector<QueryIndexField> covered;
  for (const QueryIndex &index : declared) {
    if (index.collectionId != query.collectionId || index.collectionGroup != query.allDescendants) continue;
    const std::optional<std::vector<QueryIndexField>> served = equalitiesServed(index, shape);
    if (!served) continue;
    // An index of the order alone serves a query without equality fields.
    if (shape.equalities.empty()) return true;
    for (const QueryIndexField &field : *served) {
      if (std::find(covered.begin(), covered.end(), field) == covered.end()) covered.push_back(field);
    }
  }
  return !shape.equalities.empty() && covered.size() == shape.equalities.size();
}

bool exempted(const QueryFieldOverride &needed, const std::vector<QueryFieldOverride> &exemptions) {
  return std::any_of(exemptions.begin(), exemptions.end(), [&](const QueryFieldOverride &e) {
    if (e.collectionId != needed.collectionId || e.field != needed.field) return false;
    const Mode mode = needed.collectionGroup.front();
    return std::find(e.collectionGroup.begin(), e.collectionGroup.end(), mode) != e.collectionGroup.end();
  });
}
}  // namespace

std::vector<QueryFieldOverride> neededExemptions(const QueryDefinition &query) {
  std::vector<QueryFieldOverride> needed;
  if (!query.allDescendants) return needed;
  const Shape shape = shapeOf(query);
  if (needsComposite(shape)) return needed;
  for (const std::vector<QueryIndexField> *fields : {&shape.equalities, &shape.order}) {
    for (const QueryIndexField &field : *fields) needed.push_back({query.collectionId, field.field, {field.mode}});
  }
  return needed;
}

bool served(const QueryDefinition &query, const std::vector<QueryIndex> &declared,
            const std::vector<QueryFieldOverride> &exemptions) {
  return missing(query, declared, exemptions).isEmpty();
}

QString missing(const QueryDefinition &query, const std::vector<QueryIndex> &declared,
                const std::vector<QueryFieldOverride> &exemptions) {
  const Shape shape = shapeOf(query);
  if (needsComposite(shape)) return compositeServes(query, shape, declared) ? QString() : describe(*needed(query));
  for (const QueryFieldOverride &exemption : neededExemptions(query)) {
    if (!exempted(exemption, exemptions)) return describe(exemption);
  }
  return QString();
}

QString describe(const QueryIndex &index) {
  QStringList fields;
  for (const QueryIndexField &field : index.fields)
    fields << firestore_values::encodeFieldPath(field.field) + QLatin1Char(' ') + QLatin1String(modeText(field.mode));
  return index.collectionId + (index.collectionGroup ? QStringLiteral(" (every collection)") : QString()) +
         QStringLiteral(" (") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString describe(const QueryFieldOverride &exemption) {
  QStringList modes;
  for (const Mode mode : exemption.collectionGroup) modes << QLatin1String(modeText(mode));
  return exemption.collectionId + QStringLiteral(" (every collection) (") +
         firestore_values::encodeFieldPath(exemption.field) + QLatin1Char(' ') + modes.join(QLatin1Char('/')) +
         QLatin1Char(')');
}

QString fileText(const std::vector<QueryIndex> &declared, const std::vector<QueryFieldOverride> &exemptions) {
  Json indexes = Json::array();
  for (const QueryIndex &index : declared) {
    Json fields = Json::array();
    for (const QueryIndexField &field : index.fields) {
      Json entry{{"fieldPath", json::toStd(firestore_values::encodeFieldPath(field.field))}};
      if (field.mode == Mode::contains) {
        entry["arrayConfig"] = "CONTAINS";
      } else {
        entry["order"] = modeText(field.mode);
      }
      fields.push_back(entry);
    }
    indexes.push_back(Json{{"collectionGroup", json::toStd(index.collectionId)},
                           {"queryScope", index.collectionGroup ? "COLLECTION_GROUP" : "COLLECTION"},
                           {"fields", fields}});
  }
  Json overrides = Json::array();
  for (const QueryFieldOverride &exemption : exemptions) {
    Json kept = Json::array();
    const auto index = [](Mode mode, const char *scope) {
      Json entry{{"queryScope", scope}};
      if (mode == Mode::contains) {
        entry["arrayConfig"] = "CONTAINS";
      } else {
        entry["order"] = modeText(mode);
      }
      return entry;
    };
    // The field keeps the service's own indexes of one collection, which an exemption replaces,
    // unless it is a time-to-live field: a field of times written as they pass is kept unindexed.
    if (!exemption.timeToLive) {
      for (const Mode mode : {Mode::ascending, Mode::descending, Mode::contains})
        kept.push_back(index(mode, "COLLECTION"));
    }
    for (const Mode mode : exemption.collectionGroup) kept.push_back(index(mode, "COLLECTION_GROUP"));
    Json entry{{"collectionGroup", json::toStd(exemption.collectionId)},
               {"fieldPath", json::toStd(firestore_values::encodeFieldPath(exemption.field))}};
    if (exemption.timeToLive) entry["ttl"] = true;
    entry["indexes"] = kept;
    overrides.push_back(entry);
  }
  const Json file{{"indexes", indexes}, {"fieldOverrides", overrides}};
  return QString::fromStdString(file.dump(2)) + QLatin1Char('\n');
}

}  // namespace query_index
