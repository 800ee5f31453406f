/*
 * Translates document writes and queries into the JSON of the Firestore REST interface, and its
 * answers back into snapshots or a CloudError. A write is split by plainPart and placeLeaf into
 * plain fields, a mask and transforms, which encodeWrite then assembles. encodeQuery returns the
 * body together with what the caller must still do to the results, reversing them or keeping the
 * last ones. For reading page by page, decodeQueryAnswer hands out the last raw document, and
 * after turns it into the next cursor; inNameOrder has to run first so that there is an order to
 * build that cursor from. Nothing here sends a request or keeps state between calls.
 */
#include "platform/cloud/firestore_requests.h"

#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/document_transforms.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/firebase_transport.h"
#include "platform/cloud/firestore_values.h"
#include "platform/cloud/online_answer.h"
#include "platform/cloud/query_engine.h"
#include "platform/cloud/service_error.h"
#include "platform/core/http_client.h"

namespace firestore_requests {

namespace {

std::string pathText(const FieldPath &path) { return json::toStd(firestore_values::encodeFieldPath(path)); }

// A sentinel without its "elements" arrives here as null and is refused like any other non-list.
// An empty list passes and is sent as an empty "values".
Json valueList(const Json &elements) {
  if (!elements.is_array()) throw CloudError::invalidArgument(QStringLiteral("an array union or removal needs a list"));
  document_transforms::rejectFieldValuesInList(elements);
  Json values = Json::array();
  for (const Json &element : elements) values.push_back(firestore_values::toValue(element));
  return Json{{"values", values}};
}

// What one write sends: the plain fields, the mask entries and the transforms.
struct WriteParts {
  Json fields = Json::object();
  // Encoded path texts. placeLeaf fills it for merges and updates; a set goes through plainPart
  // directly and leaves it empty.
  Json mask = Json::array();
  Json transforms = Json::array();
};

// A "delete" does not get this far, because plainPart throws on it first. The path is the field's
// full path from the document's top, not just its last name.
Json transformFor(const std::string &kind, const Json &sentinel, const FieldPath &path) {
  Json t{{"fieldPath", pathText(path)}};
  if (kind == "serverTimestamp") {
    t["setToServerValue"] = "REQUEST_TIME";
  } else if (kind == "increment") {
    // A missing "by" is read as null, so it fails the number check instead of counting as zero.
    const Json by = sentinel.value("by", Json());
    if (!by.is_number()) throw CloudError::invalidArgument(QStringLiteral("an increment needs a number"));
    t["increment"] = firestore_values::toValue(by);
  } else if (kind == "arrayUnion") {
    t["appendMissingElements"] = valueList(sentinel.value("elements", Json()));
  } else if (kind == "arrayRemove") {
    t["removeAllFromArray"] = valueList(sentinel.value("elements", Json()));
  } else {
    throw CloudError::invalidArgument(QStringLiteral("unknown field value: ") + QString::fromStdString(kind));
  }
  return t;
}

// The key joins the path as one list entry rather than as text after a dot, so under "a" the key
// "b.c" makes two segments, not three.
FieldPath child(const FieldPath &path, const std::string &key) {
  QStringList names;
  for (const std::string &segment : path.segments()) names << QString::fromStdString(segment);
  names << QString::fromStdString(key);
  return FieldPath::of(names);
}

CloudError misplacedDelete() {
  return CloudError::invalidArgument(QStringLiteral("a field can be deleted only by update or by set with merge"));
}

// The value as plain fields; each field value inside it becomes a transform at its path
// instead. None when the value is itself a field value.
std::optional<Json> plainPart(const Json &value, const FieldPath &path, WriteParts &parts) {
  // Works depth first. {"a": 1, "s": {"n": increment 2, "k": 3}} returns {"a": 1, "s": {"k": 3}}
  // and leaves one transform at s.n in parts.
  const std::string kind = FieldValue::kindOf(value);
  // Holds at every depth. placeLeaf takes a delete that is a whole named field before calling
  // here, so one met here sits inside a set or nested in a map.
  if (kind == "delete") throw misplacedDelete();
  if (!kind.empty()) {
    parts.transforms.push_back(transformFor(kind, value, path));
    return std::nullopt;
  }
  // List elements are not walked for transforms: a field path names map keys and cannot point at
  // an element.
  if (value.is_array()) document_transforms::rejectFieldValuesInList(value);
  // The timestamp check comes before the walk, which would otherwise take a timestamp apart as an
  // ordinary map.
  if (!value.is_object() || Timestamp::isTimestamp(value)) return value;
  Json map = Json::object();
  for (auto it = value.begin(); it != value.end(); ++it) {
    // A field value leaves no key behind, yet the map around it stays: {"s": {"n": increment 2}}
    // becomes {"s": {}} plus the transform.
    if (std::optional<Json> inner = plainPart(*it, child(path, it.key()), parts)) map[it.key()] = std::move(*inner);
  }
  return map;
}

// One named field of an update or merge: a value goes into the mask and the fields, a
// delete into the mask alone (a masked field without a value is removed), a field value
// into the transforms alone.
void placeLeaf(const Json &value, const FieldPath &path, WriteParts &parts, Json &data) {
  const std::string kind = FieldValue::kindOf(value);
  if (kind == "delete") {
    parts.mask.push_back(pathText(path));
    return;
  }
  // A map with a field value inside uses both ways. Updating "s" to {"n": increment 2, "k": 3}
  // puts {"k": 3} at s in data, "s" in the mask and s.n in the transforms.
  if (std::optional<Json> plain = plainPart(value, path, parts)) {
    path.assign(data, std::move(*plain));
    parts.mask.push_back(pathText(path));
  }
}

}  // namespace

QString documentsRoot(const QString &projectId) {
  return QStringLiteral("projects/%1/databases/(default)/documents").arg(projectId);
}

// The result holds either "delete" or "update", with at most one precondition. Invalid input
// throws before anything is returned, so a caller gets no half-built write.
Json encodeWrite(const DocumentWrite &write, const QString &root, const std::optional<WritePrecondition> &guard) {
  if (!write.problem.isEmpty()) throw CloudError::invalidArgument(write.problem);
  const std::string name = json::toStd(root + QLatin1Char('/') + write.path);
  Json out = Json::object();
  if (write.kind == DocumentWrite::Kind::remove) {
    out["delete"] = name;
  } else {
    WriteParts parts;
    Json data = Json::object();
    if (write.kind == DocumentWrite::Kind::set) {
      if (!write.data.is_object()) throw CloudError::invalidArgument(QStringLiteral("document data must be a map"));
      // The walk starts from an empty path, so the paths of the transforms begin at the document's
      // own top-level fields.
      data = plainPart(write.data, FieldPath(), parts).value_or(Json::object());
    } else {
      // Both kinds become a list of path and value pairs: a merge is flattened from its nested
      // data, while an update already names its fields.
      const FieldUpdates leaves =
          write.kind == DocumentWrite::Kind::merge ? document_transforms::mergeLeaves(write.data) : write.updates;
      for (const auto &[path, value] : leaves) placeLeaf(value, path, parts, data);
    }
    out["update"] = Json{{"name", name}, {"fields", firestore_values::toFields(data)}};
    // Sent even when empty. A merge holding only transforms has no masked field, and without a
    // mask the service would replace the whole document with the empty fields. A set goes without
    // one because replacing is what it means.
    if (write.kind != DocumentWrite::Kind::set) out["updateMask"] = Json{{"fieldPaths", parts.mask}};
    if (!parts.transforms.empty()) out["updateTransforms"] = parts.transforms;
    // An update of a missing document must fail, whereas a set or merge may create it.
    if (write.kind == DocumentWrite::Kind::update) out["currentDocument"] = Json{{"exists", true}};
  }
  // Assigned over an update's own "exists" condition rather than added to it, since the service
  // takes a single condition per write.
  if (guard) {
    // A guard of a document read as missing holds when it is still missing; the update time
    // guard also needs the document to exist, which an update asks anyway.
    out["currentDocument"] = guard->updateTime
                                 ? Json{{"updateTime", json::toStd(firestore_values::timeText(*guard->updateTime))}}
                                 : Json{{"exists", false}};
  }
  return out;
}

namespace {

const char *operatorName(WhereOp op) {
  switch (op) {
    case WhereOp::equal:
      return "EQUAL";
    case WhereOp::notEqual:
      return "NOT_EQUAL";
    case WhereOp::lessThan:
      return "LESS_THAN";
    case WhereOp::lessThanOrEqual:
      return "LESS_THAN_OR_EQUAL";
    case WhereOp::greaterThan:
      return "GREATER_THAN";
    case WhereOp::greaterThanOrEqual:
      return "GREATER_THAN_OR_EQUAL";
    case WhereOp::arrayContains:
      return "ARRAY_CONTAINS";
    case WhereOp::arrayContainsAny:
      return "ARRAY_CONTAINS_ANY";
    case WhereOp::in:
      return "IN";
    case WhereOp::notIn:
      return "NOT_IN";
  }
  // Reached only by a value that no case names. A new operator needs its own case above, or it
  // would go out as an equality.
  return "EQUAL";
}

Json encodeFilter(const WhereFilter &filter) {
  const Json field{{"fieldPath", pathText(filter.field)}};
  // Comparisons with null are unary filters on the wire.
  if (filter.value.is_null() && (filter.op == WhereOp::equal || filter.op == WhereOp::notEqual)) {
    return Json{{"unaryFilter", {{"op", filter.op == WhereOp::equal ? "IS_NULL" : "IS_NOT_NULL"}, {"field", field}}}};
  }
  return Json{
      {"fieldFilter",
       {{"field", field}, {"op", operatorName(filter.op)}, {"value", firestore_values::toValue(filter.value)}}}};
}

// Takes a path already encoded, which lets "__name__" go in as it stands beside the texts from
// pathText.
Json orderEntry(const std::string &fieldPath, bool descending) {
  return Json{{"field", {{"fieldPath", fieldPath}}}, {"direction", descending ? "DESCENDING" : "ASCENDING"}};
}

}  // namespace

// The last 2 of 1 to 5 in ascending order are asked for as descending with limit 2; 5, 4 comes
// back and is turned round to 4, 5. With a start cursor this does not work: in the flipped order
// startAt would select the other side of the cursor.
bool sentReversed(const QueryDefinition &query) { return query.limitToLast && query.limit && !query.start; }

// Validation runs first, so the encoding below can rely on a query the engine accepts.
EncodedQuery encodeQuery(const QueryDefinition &query, const QString &root) {
  query_engine::validate(query);
  EncodedQuery encoded;
  if (!query.allDescendants) encoded.parentPath = cloud_ids::parentOf(query.collectionPath);
  Json structured = Json::object();
  structured["from"] =
      Json::array({Json{{"collectionId", json::toStd(query.collectionId)}, {"allDescendants", query.allDescendants}}});
  if (query.filters.size() == 1) {
    structured["where"] = encodeFilter(query.filters.front());
  } else if (!query.filters.empty()) {
    Json filters = Json::array();
    for (const WhereFilter &f : query.filters) filters.push_back(encodeFilter(f));
    structured["where"] = Json{{"compositeFilter", {{"op", "AND"}, {"filters", filters}}}};
  }

  // The whole order the server applies, with the document name last, so that a cursor value
  // past the order fields names a document.
  const std::vector<OrderBy> order = query_engine::effectiveOrder(query);
  // The name follows the direction of the last order field, and is ascending when there is none.
  const bool lastDescending = !order.empty() && order.back().descending;
  const bool reversed = sentReversed(query);
  Json orderBy = Json::array();
  // Comparing with reversed flips each direction when it is set: an ascending field gives false !=
  // true, so it is sent descending.
  for (const OrderBy &o : order) orderBy.push_back(orderEntry(pathText(o.field), o.descending != reversed));
  // A cursor without order fields still needs the name entry, since its value has to match
  // something in orderBy. With neither, no order is sent.
  if (!order.empty() || query.start) orderBy.push_back(orderEntry("__name__", lastDescending != reversed));
  if (!orderBy.empty()) structured["orderBy"] = orderBy;

  if (query.start) {
    Json values = Json::array();
    for (size_t i = 0; i < query.start->values.size(); ++i) {
      const Json &value = query.start->values[i];
      // Cursor values match the order entries by position. Ordered by score in collection users,
      // the cursor [10, "abc"] sends 10 as a field value and root/users/abc as a reference.
      if (i < order.size()) {
        values.push_back(firestore_values::toValue(value));
      } else {
        const QString id = value.is_string() ? json::toQ(value.get<std::string>()) : QString();
        // A query over all descendants spans many collections, so its cursor must carry the
        // document's path below the root and not a bare id.
        const QString path = query.allDescendants ? id : query.collectionPath + QLatin1Char('/') + id;
        values.push_back(Json{{"referenceValue", json::toStd(root + QLatin1Char('/') + path)}});
      }
    }
    // "before": the cursor position sits before the named values, so they are included.
    structured["startAt"] = Json{{"values", values}, {"before", query.start->inclusive}};
  }
  if (query.limit) {
    if (!query.limitToLast) {
      structured["limit"] = *query.limit;
    } else if (reversed) {
      structured["limit"] = *query.limit;
      encoded.reverseResults = true;
    } else {
      // No limit goes out in this case: the service returns everything from the cursor on, and the
      // caller must cut it down to the last keepLast documents.
      encoded.keepLast = *query.limit;
    }
  }
  encoded.body = Json{{"structuredQuery", structured}};
  return encoded;
}

// Does not check the document: a name outside root is kept whole as the path, and a missing one
// gives an empty path. Use namedDocument where the answer itself is in doubt.
DocumentSnapshot decodeDocument(const Json &document, const QString &root) {
  DocumentSnapshot snapshot;
  QString name = json::toQ(document.value("name", std::string()));
  const QString prefix = root + QLatin1Char('/');
  if (name.startsWith(prefix)) name = name.mid(prefix.size());
  snapshot.path = name;
  snapshot.id = cloud_ids::lastSegment(name);
  snapshot.exists = true;
  snapshot.data = firestore_values::fromFields(document.value("fields", Json::object()), root);
  snapshot.updateTime = firestore_values::parseTime(json::toQ(document.value("updateTime", std::string())));
  return snapshot;
}

CloudError failure(const QString &service, const OnlineAnswer &answer, const QString &what) {
  // The cast picks the HttpResponse overload; without it this function would call itself
  // endlessly.
  return failure(service, static_cast<const HttpResponse &>(answer), what).withAskedWait(answer.askedWaitSeconds);
}

// The order of the checks matters. A call whose deadline passed between attempts carries both
// timedOut and an error text, so the time-out has to be tested before the unreachable case.
CloudError failure(const QString &service, const HttpResponse &response, const QString &what) {
  if (online_answer::isForeign(response)) return online_answer::foreign(service, response, what);
  if (response.timedOut) {
    return {service, QStringLiteral("deadline-exceeded"), QStringLiteral("The cloud did not answer in time: ") + what};
  }
  if (response.status == 0 || !response.error.isEmpty()) {
    return {service, QStringLiteral("unavailable"), QStringLiteral("The cloud cannot be reached: ") + what};
  }
  if (response.tooLarge) {
    return {service, QStringLiteral("resource-exhausted"), QStringLiteral("The cloud's answer is too large: ") + what};
  }
  return failure(service, service_error::read(response), what);
}

CloudError failure(const QString &service, const ServiceError &error, const QString &what) {
  // A query the project has no index for is refused as a failed precondition that names the index.
  const bool lacksIndex = error.status == QLatin1String("FAILED_PRECONDITION") &&
                          error.message.contains(QLatin1String("requires"), Qt::CaseInsensitive) &&
                          error.message.contains(QLatin1String("index"), Qt::CaseInsensitive);
  // The status alone is not enough, as other failed preconditions share it; both words must appear
  // in the message, in any case and order. When the service sent no message, the HTTP status
  // stands in for it.
  return {service, lacksIndex ? QStringLiteral("missing-index") : error.code(),
          (error.message.isEmpty() ? QStringLiteral("HTTP %1").arg(error.httpStatus) : error.message) +
              QStringLiteral(": ") + what};
}

// An empty path accepts any document below root; otherwise the name must match exactly. Missing
// fields mean an empty document, but fields of another type than a map are refused before
// decoding.
std::optional<DocumentSnapshot> namedDocument(const Json &document, const QString &root, const QString &path) {
  if (!document.is_object()) return std::nullopt;
  const QString name = json::string(document, "name");
  const QString prefix = root + QLatin1Char('/');
  if (!name.startsWith(prefix) || name.size() == prefix.size()) return std::nullopt;
  if (!path.isEmpty() && name.mid(prefix.size()) != path) return std::nullopt;
  const Json fields = document.value("fields", Json::object());
  if (!fields.is_object()) return std::nullopt;
  return decodeDocument(document, root);
}

// Either the whole list is returned or an error is thrown. When no document came, lastDocument is
// left as the caller set it.
std::vector<DocumentSnapshot> decodeQueryAnswer(const HttpResponse &response, const QString &root, const QString &what,
                                                Json *lastDocument) {
  if (!online_answer::namesJson(response)) throw online_answer::foreign(QStringLiteral("documents"), response, what);
  const std::optional<Json> answer = online_answer::list(response);
  // A stream cut short is no list: what came is not the whole answer, and none of it is kept.
  if (!answer) {
    throw CloudError::documents(QStringLiteral("unknown"),
                                QStringLiteral("The cloud's answer cannot be read: ") + what);
  }
  std::vector<DocumentSnapshot> documents;
  for (const Json &entry : *answer) {
    if (!entry.is_object()) continue;
    // An error among the results ends the stream: the results before it are not the answer.
    if (entry.contains("error"))
      throw failure(QStringLiteral("documents"), service_error::fromObject(entry["error"], 0), what);
    // Entries may carry only progress, such as a read time; a query that matches nothing therefore
    // gives an empty list, not an error.
    if (!entry.contains("document")) continue;
    // A result without the document's name is no document of the service's.
    std::optional<DocumentSnapshot> document = namedDocument(entry["document"], root, QString());
    if (!document) {
      throw CloudError::documents(QStringLiteral("unknown"),
                                  QStringLiteral("The cloud's answer holds a document without its name: ") + what);
    }
    documents.push_back(std::move(*document));
    // Kept in wire form because after reads the typed values and the full name from it.
    if (lastDocument) *lastDocument = entry["document"];
  }
  return documents;
}

namespace {
// The value at a field path of a document as the service sent it, or none.
std::optional<Json> wireValue(const Json &document, const FieldPath &path) {
  // For a.b the walk reads fields.a, then its mapValue.fields, then b. A step through something
  // that is not a map finds empty fields and ends in none.
  Json fields = document.value("fields", Json::object());
  const std::vector<std::string> &segments = path.segments();
  for (size_t i = 0; i < segments.size(); ++i) {
    if (!fields.is_object() || !fields.contains(segments[i])) return std::nullopt;
    const Json value = fields[segments[i]];
    if (i + 1 == segments.size()) return value;
    fields = value.value("mapValue", Json::object()).value("fields", Json::object());
  }
  return std::nullopt;
}
}  // namespace

// An order already present is left alone; encodeQuery has ended it with the name.
Json inNameOrder(Json structuredQuery) {
  if (!structuredQuery.contains("orderBy")) structuredQuery["orderBy"] = Json::array({orderEntry("__name__", false)});
  return structuredQuery;
}

// Ordered by score and then name, a last document with score 10 gives the cursor [10, its name].
// The name tells documents with equal scores apart, so none is repeated or skipped between pages.
Json after(Json structuredQuery, const Json &lastDocument) {
  Json values = Json::array();
  for (const Json &order : structuredQuery.value("orderBy", Json::array())) {
    const std::string field = order.value("field", Json::object()).value("fieldPath", std::string());
    if (field == "__name__") {
      values.push_back(Json{{"referenceValue", lastDocument.value("name", std::string())}});
      continue;
    }
    const std::optional<FieldPath> path = firestore_values::parseFieldPath(json::toQ(field));
    // The value is passed on as the service sent it, without decoding. A null keeps the place of a
    // field that cannot be found, so the later values still line up with their order entries.
    values.push_back(path ? wireValue(lastDocument, *path).value_or(Json{{"nullValue", nullptr}})
                          : Json{{"nullValue", nullptr}});
  }
  // Replaces the query's own start, if it had one. With "before" false the next page begins past
  // the last document instead of repeating it.
  structuredQuery["startAt"] = Json{{"values", values}, {"before", false}};
  return structuredQuery;
}

}  // namespace firestore_requests
