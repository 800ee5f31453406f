#include "library/catalogue_fields.h"

#include "platform/core/json.h"

namespace {
struct Key {
  std::string_view name;
  CatalogueValue CatalogueFields::*value;
};

constexpr Key kKeys[] = {
    {"id", &CatalogueFields::id},
    {"title", &CatalogueFields::title},
    {"gradeId", &CatalogueFields::gradeId},
    {"articleUrl", &CatalogueFields::articleUrl},
    {"url", &CatalogueFields::url},
    {"fileUrl", &CatalogueFields::fileUrl},
    {"downloadUrl", &CatalogueFields::downloadUrl},
    {"previewUrl", &CatalogueFields::previewUrl},
    {"image", &CatalogueFields::image},
    {"thumbnailUrl", &CatalogueFields::thumbnailUrl},
    {"coverUrl", &CatalogueFields::coverUrl},
    {"author", &CatalogueFields::author},
    {"summary", &CatalogueFields::summary},
    {"kind", &CatalogueFields::kind},
    {"category", &CatalogueFields::category},
    {"term", &CatalogueFields::term},
    {"pageCount", &CatalogueFields::pageCount},
    {"fileSize", &CatalogueFields::fileSize},
    {"published", &CatalogueFields::published},
    {"publishedDate", &CatalogueFields::publishedDate},
    {"pubDate", &CatalogueFields::pubDate},
    {"date", &CatalogueFields::date},
};

CatalogueValue valueOf(const Json &value) {
  if (value.is_null()) return {};
  if (value.is_string()) return {CatalogueValue::Kind::text, json::toQ(value.get_ref<const std::string &>())};
  if (value.is_structured()) return {CatalogueValue::Kind::structured, {}};
  return {CatalogueValue::Kind::scalar, json::asText(value)};
}
}  // namespace

CatalogueValue *CatalogueFields::valueFor(std::string_view key) {
  for (const Key &k : kKeys) {
    if (k.name == key) return &(this->*k.value);
  }
  return nullptr;
}

CatalogueFields CatalogueFields::fromJson(const Json &object) {
  CatalogueFields fields;
  if (!object.is_object()) return fields;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string &key = it.key();
    if (key == "labels") {
      const Json &labels = it.value();
      fields.labels.clear();
      fields.labelsForm = labels.is_null() ? Labels::absent : labels.is_array() ? Labels::texts : Labels::damaged;
      if (fields.labelsForm != Labels::texts) continue;
      for (const Json &label : labels) {
        if (!label.is_string()) {
          fields.labelsForm = Labels::damaged;
          break;
        }
        fields.labels << json::toQ(label.get_ref<const std::string &>());
      }
      continue;
    }
    if (CatalogueValue *slot = fields.valueFor(key)) {
      *slot = valueOf(it.value());
      if (slot == &fields.id && slot->kind == CatalogueValue::Kind::structured) slot->text = json::asText(it.value());
    }
  }
  return fields;
}
