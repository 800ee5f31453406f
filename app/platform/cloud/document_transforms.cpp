#include "platform/cloud/document_transforms.h"

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/value_order.h"

namespace document_transforms {

namespace {

Json increment(const Json &by, const Json *stored) {
  if (!by.is_number()) throw CloudError::invalidArgument(QStringLiteral("an increment needs a number"));
  if (!stored || !stored->is_number()) return by;
  if (stored->is_number_integer() && by.is_number_integer()) return stored->get<qint64>() + by.get<qint64>();
  return stored->get<double>() + by.get<double>();
}

Json arrayUnion(const Json &elements, const Json *stored) {
  Json result = stored && stored->is_array() ? *stored : Json::array();
  for (const Json &element : elements) {
    const bool present =
        std::any_of(result.begin(), result.end(), [&](const Json &e) { return value_order::equal(e, element); });
    if (!present) result.push_back(element);
  }
  return result;
}

Json arrayRemove(const Json &elements, const Json *stored) {
  Json result = Json::array();
  if (!stored || !stored->is_array()) return result;
  for (const Json &e : *stored) {
    const bool drop =
        std::any_of(elements.begin(), elements.end(), [&](const Json &r) { return value_order::equal(e, r); });
    if (!drop) result.push_back(e);
  }
  return result;
}

// A value after its field values are resolved against what is stored at the same place;
// none when the value deletes the field. What holds no field value is handed on as it is.
std::optional<Json> resolve(Json value, const Json *stored, const Timestamp &commitTime, bool allowDelete) {
  const std::string kind = FieldValue::kindOf(value);
  if (kind == "serverTimestamp") return commitTime.toJson();
  if (kind == "increment") return increment(value.value("by", Json()), stored);
  if (kind == "arrayUnion" || kind == "arrayRemove") {
    const Json elements = value.value("elements", Json());
    if (!elements.is_array())
      throw CloudError::invalidArgument(QStringLiteral("an array union or removal needs a list"));
    return kind == "arrayUnion" ? arrayUnion(elements, stored) : arrayRemove(elements, stored);
  }
  if (kind == "delete") {
    if (!allowDelete)
      throw CloudError::invalidArgument(QStringLiteral("a field can be deleted only by update or by set with merge"));
    return std::nullopt;
  }
  if (!kind.empty())
    throw CloudError::invalidArgument(QStringLiteral("unknown field value: ") + QString::fromStdString(kind));
  if (value.is_array()) rejectFieldValuesInList(value);
  if (!value.is_object() || Timestamp::isTimestamp(value)) return value;
  Json result = Json::object();
  for (auto it = value.begin(); it != value.end(); ++it) {
    const Json *inner = nullptr;
    if (stored && stored->is_object()) {
      auto found = stored->find(it.key());
      if (found != stored->end()) inner = &*found;
    }
    if (auto resolved = resolve(std::move(*it), inner, commitTime, allowDelete))
      result[it.key()] = std::move(*resolved);
  }
  return result;
}

// The fields a merge writes: every leaf of the data, descending into plain maps.
void collectLeaves(const Json &data, const FieldPath &prefix, FieldUpdates &out) {
  for (auto it = data.begin(); it != data.end(); ++it) {
    const FieldPath path = prefix.child(it.key());
    const bool plainMap =
        it->is_object() && !it->empty() && !Timestamp::isTimestamp(*it) && FieldValue::kindOf(*it).empty();
    if (plainMap) {
      collectLeaves(*it, path, out);
    } else {
      out.emplace_back(path, *it);
    }
  }
}

Json applyFields(Json document, FieldUpdates fields, const Timestamp &commitTime) {
  for (auto &[path, value] : fields) {
    if (auto resolved = resolve(std::move(value), path.find(document), commitTime, true)) {
      path.assign(document, std::move(*resolved));
    } else {
      path.erase(document);
    }
  }
  return document;
}

}  // namespace

void rejectFieldValuesInList(const Json &list) {
  for (const Json &element : list) {
    if (!FieldValue::kindOf(element).empty())
      throw CloudError::invalidArgument(QStringLiteral("field values cannot sit inside a list"));
    if (element.is_array()) rejectFieldValuesInList(element);
  }
}

FieldUpdates mergeLeaves(const Json &data) {
  FieldUpdates leaves;
  collectLeaves(data, FieldPath(), leaves);
  return leaves;
}

std::optional<Json> apply(const DocumentWrite &write, const Json *stored, const Timestamp &commitTime) {
  switch (write.kind) {
    case DocumentWrite::Kind::remove:
      return std::nullopt;
    case DocumentWrite::Kind::set:
      return resolve(write.data, nullptr, commitTime, false).value_or(Json::object());
    case DocumentWrite::Kind::merge:
      return applyFields(stored ? *stored : Json::object(), mergeLeaves(write.data), commitTime);
    case DocumentWrite::Kind::update:
      if (!stored)
        throw CloudError::documents(QStringLiteral("not-found"),
                                    QStringLiteral("No document to update: ") + write.path);
      return applyFields(*stored, write.updates, commitTime);
  }
  return std::nullopt;
}

}  // namespace document_transforms
