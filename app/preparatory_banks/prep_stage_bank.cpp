#include "preparatory_banks/prep_stage_bank.h"

#include "preparatory_banks/prep_content_file.h"

namespace {

// A grade file holds the fields shared by its units once ("grade") and the units themselves;
// every unit record receives the shared fields before its own.
UnitList loadGrade(const QString &resourcePath) {
  UnitList units;
  const Json file = prep_content::read(resourcePath);
  if (!file.is_object() || !file.contains("units") || !file["units"].is_array()) return units;
  const Json shared = file.value("grade", Json::object());
  for (const Json &unit : file["units"]) {
    Json record = shared;
    for (auto it = unit.begin(); it != unit.end(); ++it) record[it.key()] = it.value();
    units << std::make_shared<const ModernUnitData>(ModernUnitData::fromJson(record));
  }
  return units;
}

}  // namespace

const UnitList &PrepStageBank::prep1Units() {
  static const UnitList units = loadGrade(QStringLiteral(":/preparatory_banks/content/prep1_units.json"));
  return units;
}

const UnitList &PrepStageBank::prep2Units() {
  static const UnitList units = loadGrade(QStringLiteral(":/preparatory_banks/content/prep2_units.json"));
  return units;
}

const UnitList &PrepStageBank::prep3Units() {
  static const UnitList units = loadGrade(QStringLiteral(":/preparatory_banks/content/prep3_units.json"));
  return units;
}

UnitList PrepStageBank::units() {
  UnitList all = prep1Units();
  all += prep2Units();
  all += prep3Units();
  return all;
}
