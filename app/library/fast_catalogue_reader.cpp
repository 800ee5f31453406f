#include "library/fast_catalogue_reader.h"

#include <simdjson.h>

#include "library/catalogue_fields.h"
#include "platform/core/json.h"
#include "library/library_log.h"

namespace {
using simdjson::dom::element;
using simdjson::dom::element_type;

QString textOf(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A value as the general reader's document would give it to a record: numbers printed the way
// that document prints them.
CatalogueValue valueOf(element value) {
  switch (value.type()) {
    case element_type::NULL_VALUE:
      return {};
    case element_type::STRING:
      return {CatalogueValue::Kind::text, textOf(value.get_string().value_unsafe())};
    case element_type::ARRAY:
    case element_type::OBJECT:
      return {CatalogueValue::Kind::structured, {}};
    case element_type::INT64:
      return {CatalogueValue::Kind::scalar, json::asText(Json(value.get_int64().value_unsafe()))};
    case element_type::UINT64:
      return {CatalogueValue::Kind::scalar, json::asText(Json(value.get_uint64().value_unsafe()))};
    case element_type::DOUBLE:
      return {CatalogueValue::Kind::scalar, json::asText(Json(value.get_double().value_unsafe()))};
    case element_type::BOOL:
      return {CatalogueValue::Kind::scalar, json::asText(Json(value.get_bool().value_unsafe()))};
  }
  return {};
}

CatalogueFields fieldsOf(simdjson::dom::object object) {
  CatalogueFields fields;
  // A key given twice keeps its last value, as in the general reader's document.
  for (const simdjson::dom::key_value_pair field : object) {
    if (field.key == "labels") {
      fields.labels.clear();
      const element_type type = field.value.type();
      fields.labelsForm = type == element_type::NULL_VALUE ? CatalogueFields::Labels::absent
                          : type == element_type::ARRAY    ? CatalogueFields::Labels::texts
                                                           : CatalogueFields::Labels::damaged;
      if (fields.labelsForm != CatalogueFields::Labels::texts) continue;
      // Named, not looped over straight from the result: value_unsafe() of a temporary result
      // is a reference into it, and a range-for does not keep that temporary alive.
      const simdjson::dom::array labels = field.value.get_array().value_unsafe();
      for (const element label : labels) {
        if (!label.is_string()) {
          fields.labelsForm = CatalogueFields::Labels::damaged;
          break;
        }
        fields.labels << textOf(label.get_string().value_unsafe());
      }
      continue;
    }
    if (CatalogueValue *slot = fields.valueFor(field.key)) {
      *slot = valueOf(field.value);
      // A list or a map under "id" is its text, as the general reader's document prints it.
      if (slot == &fields.id && slot->kind == CatalogueValue::Kind::structured) {
        const std::string compact = simdjson::minify(field.value);
        const std::optional<Json> parsed = json::parse(QByteArray::fromStdString(compact));
        slot->text = parsed ? json::asText(*parsed) : QString::fromStdString(compact);
      }
    }
  }
  return fields;
}
}  // namespace

std::optional<PostList> readCatalogueFast(const QByteArray &utf8, const QString &driveFileHost) {
  simdjson::dom::parser parser;
  if (parser.allocate(static_cast<size_t>(utf8.size()), json::kMaxDepth) != simdjson::SUCCESS) return std::nullopt;
  element root;
  if (parser.parse(utf8.constData(), static_cast<size_t>(utf8.size())).get(root) != simdjson::SUCCESS)
    return std::nullopt;
  PostList posts;
  if (!root.is_array()) return posts;
  const simdjson::dom::array list = root.get_array().value_unsafe();
  posts.reserve(static_cast<qsizetype>(list.size()));
  for (const element item : list) {
    if (!item.is_object()) continue;
    try {
      posts << Post::fromFields(fieldsOf(item.get_object().value_unsafe()), driveFileHost);
    } catch (const std::exception &e) {
      // One damaged record is dropped; the rest of the catalogue stands.
      qCDebug(lcLibrary).noquote() << "FastCatalogueReader.record:" << QString::fromUtf8(e.what());
    }
  }
  return posts;
}
