#include "curriculum_units/modern_unit_data.h"

#include <QFile>

#include "curriculum_units/curriculum_units_log.h"

namespace {

QList<Json> pool(const Json &object, const char *key) {
  QList<Json> out;
  auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return out;
  for (const Json &item : *it) out << item;
  return out;
}

Json poolJson(const QList<Json> &items) {
  Json array = Json::array();
  for (const Json &item : items) array.push_back(item);
  return array;
}

}  // namespace

ModernUnitData ModernUnitData::fromJson(const Json &o) {
  ModernUnitData u;
  u.gradeId = json::string(o, "gradeId");
  u.gradeNameAr = json::string(o, "gradeNameAr");
  u.curriculumTitle = json::string(o, "curriculumTitle");
  u.unitNumber = json::integer(o, "unitNumber");
  u.unitTitleEn = json::string(o, "unitTitleEn");
  u.unitTitleAr = json::string(o, "unitTitleAr");
  u.vocabulary = json::stringList(o, "vocabulary");
  u.grammarTitle = json::string(o, "grammarTitle");
  u.listening = pool(o, "listening");
  u.mcqs = pool(o, "mcqs");
  u.boxFill = pool(o, "boxFill");
  u.passages = pool(o, "passages");
  u.brackets = pool(o, "brackets");
  u.reorderPool = pool(o, "reorderPool");
  u.punctuation = pool(o, "punctuation");
  u.writing = pool(o, "writing");
  u.mrqPool = pool(o, "mrqPool");
  u.translationPool = pool(o, "translationPool");
  return u;
}

Json ModernUnitData::toJson() const {
  Json o = Json::object();
  o["gradeId"] = json::toStd(gradeId);
  o["gradeNameAr"] = json::toStd(gradeNameAr);
  o["curriculumTitle"] = json::toStd(curriculumTitle);
  o["unitNumber"] = unitNumber;
  o["unitTitleEn"] = json::toStd(unitTitleEn);
  o["unitTitleAr"] = json::toStd(unitTitleAr);
  o["vocabulary"] = json::fromStringList(vocabulary);
  o["grammarTitle"] = json::toStd(grammarTitle);
  o["listening"] = poolJson(listening);
  o["mcqs"] = poolJson(mcqs);
  o["boxFill"] = poolJson(boxFill);
  o["passages"] = poolJson(passages);
  o["brackets"] = poolJson(brackets);
  o["reorderPool"] = poolJson(reorderPool);
  o["punctuation"] = poolJson(punctuation);
  o["writing"] = poolJson(writing);
  o["mrqPool"] = poolJson(mrqPool);
  o["translationPool"] = poolJson(translationPool);
  return o;
}

UnitList loadUnitsFromResource(const QString &resourcePath) {
  UnitList units;
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcCurriculumUnits).noquote() << "ModernUnitData.load error:" << QStringLiteral("missing ") + resourcePath;
    return units;
  }
  auto parsed = json::parse(file.readAll());
  const Json *array = nullptr;
  if (parsed && parsed->is_array()) array = &*parsed;
  if (parsed && parsed->is_object() && parsed->contains("units") && (*parsed)["units"].is_array())
    array = &(*parsed)["units"];
  if (!array) {
    qCWarning(lcCurriculumUnits).noquote()
        << "ModernUnitData.load error:" << QStringLiteral("malformed ") + resourcePath;
    return units;
  }
  for (const Json &item : *array) {
    if (item.is_object()) units << std::make_shared<const ModernUnitData>(ModernUnitData::fromJson(item));
  }
  return units;
}
