#include "fake_firestore_decoding.h"

#include <algorithm>
#include <cmath>

#include "platform/cloud/field_value.h"
#include "platform/cloud/firestore_values.h"

namespace fake_firestore {

namespace {

QString relativeName(const std::string &name, const QString &root) {
  const QString text = json::toQ(name);
  const QString prefix = root + QLatin1Char('/');
  return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

FieldPath pathOf(const Json &text) {
  return firestore_values::parseFieldPath(json::toQ(text.is_string() ? text.get<std::string>() : std::string()))
      .value_or(FieldPath());
}

Json valuesOf(const Json &holder) {
  Json list = Json::array();
  for (const Json &v : holder.value("values", Json::array())) list.push_back(firestore_values::fromValue(v));
  return list;
}

Json sentinelOf(const Json &transform) {
  if (transform.contains("setToServerValue")) return FieldValue::serverTimestamp();
  if (transform.contains("increment")) {
    const Json by = firestore_values::fromValue(transform["increment"]);
    return by.is_number_integer() ? FieldValue::increment(by.get<qint64>()) : FieldValue::increment(by.get<double>());
  }
  if (transform.contains("appendMissingElements"))
    return FieldValue::arrayUnion(valuesOf(transform["appendMissingElements"]));
  if (transform.contains("removeAllFromArray"))
    return FieldValue::arrayRemove(valuesOf(transform["removeAllFromArray"]));
  return Json{{"$fieldValue", "unknown"}};
}

WhereOp opOf(const std::string &name) {
  static const std::vector<std::pair<std::string, WhereOp>> ops = {
      {"EQUAL", WhereOp::equal},
      {"NOT_EQUAL", WhereOp::notEqual},
      {"LESS_THAN", WhereOp::lessThan},
      {"LESS_THAN_OR_EQUAL", WhereOp::lessThanOrEqual},
      {"GREATER_THAN", WhereOp::greaterThan},
      {"GREATER_THAN_OR_EQUAL", WhereOp::greaterThanOrEqual},
      {"ARRAY_CONTAINS", WhereOp::arrayContains},
      {"ARRAY_CONTAINS_ANY", WhereOp::arrayContainsAny},
      {"IN", WhereOp::in},
      {"NOT_IN", WhereOp::notIn},
  };
  for (const auto &[text, op] : ops) {
    if (text == name) return op;
  }
  return WhereOp::equal;
}

void addFilters(const Json &where, std::vector<WhereFilter> &out) {
  if (where.contains("compositeFilter")) {
    for (const Json &f : where["compositeFilter"].value("filters", Json::array())) addFilters(f, out);
  } else if (where.contains("fieldFilter")) {
    const Json &f = where["fieldFilter"];
    out.push_back({pathOf(f["field"].value("fieldPath", Json())), opOf(f.value("op", std::string())),
                   firestore_values::fromValue(f["value"])});
  } else if (where.contains("unaryFilter")) {
    const Json &f = where["unaryFilter"];
    const bool isNull = f.value("op", std::string()) == "IS_NULL";
    out.push_back(
        {pathOf(f["field"].value("fieldPath", Json())), isNull ? WhereOp::equal : WhereOp::notEqual, nullptr});
  }
}

}  // namespace

DecodedCommit decodeCommit(const Json &body, const QString &root) {
  DecodedCommit decoded;
  for (const Json &w : body.value("writes", Json::array())) {
    DocumentWrite write;
    const Json current = w.value("currentDocument", Json::object());
    if (w.contains("delete")) {
      write.kind = DocumentWrite::Kind::remove;
      write.path = relativeName(w["delete"].get<std::string>(), root);
    } else {
      const Json &doc = w["update"];
      write.path = relativeName(doc.value("name", std::string()), root);
      const Json data = firestore_values::fromFields(doc.value("fields", Json::object()));
      FieldUpdates updates;
      if (w.contains("updateMask")) {
        for (const Json &p : w["updateMask"].value("fieldPaths", Json::array())) {
          const FieldPath path = pathOf(p);
          const Json *value = path.find(data);
          updates.emplace_back(path, value ? *value : FieldValue::deleteField());
        }
      }
      for (const Json &t : w.value("updateTransforms", Json::array()))
        updates.emplace_back(pathOf(t["fieldPath"]), sentinelOf(t));
      const bool mustExist = current.value("exists", false) || current.contains("updateTime");
      if (!w.contains("updateMask")) {
        write.kind = DocumentWrite::Kind::set;
        write.data = data;
        for (const auto &[path, value] : updates) path.assign(write.data, value);
      } else if (mustExist) {
        write.kind = DocumentWrite::Kind::update;
        write.updates = updates;
      } else {
        write.kind = DocumentWrite::Kind::merge;
        for (const auto &[path, value] : updates) path.assign(write.data, value);
      }
    }
    if (current.contains("updateTime")) {
      decoded.preconditions.push_back(
          {write.path, firestore_values::parseTime(json::toQ(current["updateTime"].get<std::string>()))});
    } else if (current.contains("exists") && !current["exists"].get<bool>()) {
      decoded.preconditions.push_back({write.path, std::nullopt});
    }
    decoded.writes.push_back(write);
  }
  return decoded;
}

QueryDefinition decodeQuery(const Json &q, const QString &parentPath, const QString &root) {
  QueryDefinition query;
  const Json from = q.value("from", Json::array()).empty() ? Json::object() : q["from"][0];
  query.collectionId = json::toQ(from.value("collectionId", std::string()));
  query.allDescendants = from.value("allDescendants", false);
  if (!query.allDescendants)
    query.collectionPath =
        parentPath.isEmpty() ? query.collectionId : parentPath + QLatin1Char('/') + query.collectionId;
  if (q.contains("where")) addFilters(q["where"], query.filters);
  for (const Json &o : q.value("orderBy", Json::array())) {
    const std::string field = o["field"].value("fieldPath", std::string());
    if (field == "__name__") continue;  // the store breaks ties by name itself
    query.orderBy.push_back({pathOf(o["field"]["fieldPath"]), o.value("direction", std::string()) == "DESCENDING"});
  }
  if (q.contains("startAt")) {
    QueryCursor cursor;
    cursor.inclusive = q["startAt"].value("before", false);
    for (const Json &v : q["startAt"].value("values", Json::array())) {
      if (v.contains("referenceValue")) {
        const QString path = relativeName(v["referenceValue"].get<std::string>(), root);
        cursor.values.push_back(json::toStd(query.allDescendants ? path : path.section(QLatin1Char('/'), -1)));
      } else {
        cursor.values.push_back(firestore_values::fromValue(v));
      }
    }
    query.start = cursor;
  }
  if (q.contains("limit")) query.limit = q["limit"].get<int>();
  return query;
}

namespace {

void collectNonFinite(const Json &value, const FieldPath &at, std::vector<std::pair<FieldPath, double>> &found) {
  if (value.is_number_float() && !std::isfinite(value.get<double>())) {
    found.emplace_back(at, value.get<double>());
  } else if (value.is_object() && !value.contains("$fieldValue")) {
    for (auto it = value.begin(); it != value.end(); ++it) collectNonFinite(it.value(), at.child(it.key()), found);
  }
}

// One path inside (or equal to) the other: writing one replaces what the other held.
bool overlaps(const FieldPath &a, const FieldPath &b) {
  const size_t common = std::min(a.segments().size(), b.segments().size());
  return std::equal(a.segments().begin(), a.segments().begin() + static_cast<std::ptrdiff_t>(common),
                    b.segments().begin());
}

}  // namespace

void NonFiniteNumbers::noteApplied(const std::vector<DocumentWrite> &writes) {
  for (const DocumentWrite &write : writes) {
    auto &kept = byDocument_[write.path];
    FieldUpdates written;
    if (write.kind == DocumentWrite::Kind::remove || write.kind == DocumentWrite::Kind::set) {
      kept.clear();
      written.emplace_back(FieldPath(), write.data);
    } else if (write.kind == DocumentWrite::Kind::merge) {
      for (auto it = write.data.begin(); it != write.data.end(); ++it)
        written.emplace_back(FieldPath().child(it.key()), it.value());
    } else {
      written = write.updates;
    }
    if (write.kind == DocumentWrite::Kind::remove) written.clear();
    for (const auto &[path, value] : written) {
      std::erase_if(kept, [&path = path](const auto &entry) { return overlaps(entry.first, path); });
      collectNonFinite(value, path, kept);
    }
    if (kept.empty()) byDocument_.remove(write.path);
  }
}

Json NonFiniteNumbers::restored(const QString &path, Json data) const {
  for (const auto &[field, number] : byDocument_.value(path)) {
    if (const Json *stored = field.find(data); stored && stored->is_null()) field.assign(data, number);
  }
  return data;
}

}  // namespace fake_firestore
