#include "dictionary/dictionary_entry.h"

#include <stdexcept>

#include "platform/core/json.h"

namespace {

Json dictEntryOptionalText(const QString &text) { return text.isNull() ? Json(nullptr) : Json(json::toStd(text)); }

Json dictEntryTextList(const QStringList &items) {
  Json out = Json::array();
  for (const QString &item : items) out.push_back(json::toStd(item));
  return out;
}

// Missing and null give a null text; any other kind than a string is an error.
QString dictEntryReadText(const Json &object, const char *key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::runtime_error(std::string("DictionaryEntry: \"") + key + "\" is not text");
  return json::toQ(it->get<std::string>());
}

// Each element as text: strings as they are, numbers and booleans printed.
QStringList dictEntryReadList(const Json &object, const char *key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_array()) throw std::runtime_error(std::string("DictionaryEntry: \"") + key + "\" is not a list");
  QStringList out;
  for (const Json &item : *it) out << (item.is_string() ? json::toQ(item.get<std::string>()) : json::toQ(item.dump()));
  return out;
}

bool dictEntrySameText(const QString &a, const QString &b) { return a.isNull() == b.isNull() && a == b; }

}  // namespace

bool DictionaryEntry::sameAs(const DictionaryEntry &o) const {
  return dictEntrySameText(word, o.word) && dictEntrySameText(ar, o.ar) && dictEntrySameText(type, o.type) &&
         dictEntrySameText(phonetic, o.phonetic) && dictEntrySameText(exampleEn, o.exampleEn) &&
         dictEntrySameText(exampleAr, o.exampleAr) && synonyms == o.synonyms && antonyms == o.antonyms &&
         collocations == o.collocations && dictEntrySameText(category, o.category) &&
         dictEntrySameText(forms, o.forms) && dictEntrySameText(gradeId, o.gradeId) &&
         dictEntrySameText(unitLabel, o.unitLabel);
}

QString DictionaryEntry::keyOf(const QString &word) { return word.trimmed().toLower(); }

QString DictionaryEntry::key() const { return keyOf(word); }

Json DictionaryEntry::toJson() const {
  Json out = Json::object();
  out["word"] = json::toStd(word);
  out["ar"] = json::toStd(ar);
  out["type"] = json::toStd(type);
  out["phonetic"] = dictEntryOptionalText(phonetic);
  out["exampleEn"] = dictEntryOptionalText(exampleEn);
  out["exampleAr"] = dictEntryOptionalText(exampleAr);
  out["synonyms"] = dictEntryTextList(synonyms);
  out["antonyms"] = dictEntryTextList(antonyms);
  out["collocations"] = dictEntryTextList(collocations);
  out["category"] = dictEntryOptionalText(category);
  out["forms"] = dictEntryOptionalText(forms);
  out["gradeId"] = dictEntryOptionalText(gradeId);
  out["unitLabel"] = dictEntryOptionalText(unitLabel);
  return out;
}

DictionaryEntry DictionaryEntry::fromJson(const Json &object) {
  if (!object.is_object()) throw std::runtime_error("DictionaryEntry: not an object");
  DictionaryEntry e;
  e.word = dictEntryReadText(object, "word");
  if (e.word.isNull()) e.word = QStringLiteral("");
  e.ar = dictEntryReadText(object, "ar");
  if (e.ar.isNull()) e.ar = QStringLiteral("");
  e.type = dictEntryReadText(object, "type");
  if (e.type.isNull()) e.type = QStringLiteral(u"مفردة");
  e.phonetic = dictEntryReadText(object, "phonetic");
  e.exampleEn = dictEntryReadText(object, "exampleEn");
  e.exampleAr = dictEntryReadText(object, "exampleAr");
  e.synonyms = dictEntryReadList(object, "synonyms");
  e.antonyms = dictEntryReadList(object, "antonyms");
  e.collocations = dictEntryReadList(object, "collocations");
  e.category = dictEntryReadText(object, "category");
  e.forms = dictEntryReadText(object, "forms");
  e.gradeId = dictEntryReadText(object, "gradeId");
  e.unitLabel = dictEntryReadText(object, "unitLabel");
  return e;
}
