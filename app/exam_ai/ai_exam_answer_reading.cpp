/*
 * Reads members of an AI answer by kind, with present as the shared lookup that the other readers
 * narrow to an object, a list or a text. A failed read comes back as null or nullopt, so callers
 * can chain fallbacks with value_or.
 */
#include "exam_ai/ai_exam_answer_reading.h"

namespace ai_answer {

namespace {
// The pointer refers into object, so it must not outlive it or be kept across a change to it.
const Json *present(const Json &object, const char *key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}
}  // namespace

const Json *objectMember(const Json &object, const char *key) {
  const Json *value = present(object, key);
  return value && value->is_object() ? value : nullptr;
}

std::optional<QList<Json>> objectList(const Json &object, const char *key) {
  const Json *value = present(object, key);
  if (!value || !value->is_array()) return std::nullopt;
  QList<Json> entries;
  for (const Json &entry : *value) {
    if (entry.is_object()) entries << entry;
  }
  // A list without a single object gives an empty list, not nullopt, so a caller's value_or
  // fallback is not taken for it.
  return entries;
}

std::optional<QString> stringMember(const Json &object, const char *key) {
  const Json *value = present(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return json::asText(*value);
}

std::optional<QString> textMember(const Json &object, const char *key) {
  const Json *value = present(object, key);
  if (!value) return std::nullopt;
  return json::asText(*value);
}

std::optional<QStringList> textList(const Json &object, const char *key) {
  const Json *value = present(object, key);
  if (!value || !value->is_array()) return std::nullopt;
  QStringList texts;
  for (const Json &entry : *value) texts << json::asText(entry);
  return texts;
}

int countWithText(const QList<Json> &entries, const char *key) {
  int count = 0;
  for (const Json &entry : entries) {
    if (!textMember(entry, key).value_or(QString()).trimmed().isEmpty()) ++count;
  }
  return count;
}

}  // namespace ai_answer
