/*
 * Turns one grade's JSON resource into shared, read-only unit records. loadGrade opens the file
 * and checks its shape, then builds a unit by laying its own expanded fields over a copy of the
 * grade fields. A file that cannot be opened or lacks the expected shape is logged through fail
 * and gives an empty list.
 */
#include "primary_banks/primary_content_loader.h"

#include <QFile>

#include "primary_banks/primary_banks_log.h"

namespace primary_content {

namespace {

const std::string kMarker = "___";
const std::string kBlank(24, '.');

std::string expandText(std::string text) {
  // The search resumes after the inserted dots, so six underscores in a row become 48 dots.
  for (size_t at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, at + kBlank.size())) {
    text.replace(at, kMarker.size(), kBlank);
  }
  return text;
}

void fail(const QString &path, const QString &what) {
  qCWarning(lcPrimaryBanks).noquote() << "PrimaryBanks.loadGrade error:" << what + QStringLiteral(" ") + path;
}

}  // namespace

Json expandBlanks(const Json &value) {
  if (value.is_string()) return expandText(value.get<std::string>());
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json &item : value) out.push_back(expandBlanks(item));
    return out;
  }
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = expandBlanks(it.value());
    return out;
  }
  return value;
}

UnitList loadGrade(const QString &resourcePath) {
  UnitList units;
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) {
    fail(resourcePath, QStringLiteral("missing"));
    return units;
  }
  const auto parsed = json::parse(file.readAll());
  if (!parsed || !parsed->is_object() || !parsed->contains("grade") || !parsed->contains("units") ||
      !(*parsed)["grade"].is_object() || !(*parsed)["units"].is_array()) {
    fail(resourcePath, QStringLiteral("malformed"));
    return units;
  }
  const Json &shared = (*parsed)["grade"];
  int number = 0;
  for (const Json &item : (*parsed)["units"]) {
    if (!item.is_object()) continue;
    Json unit = shared;
    // Only object items are counted, so a skipped entry leaves no gap in the numbers. The number
    // is set before the unit's own fields are merged, so a "unitNumber" written in the file
    // replaces it.
    unit["unitNumber"] = ++number;
    const Json expanded = expandBlanks(item);
    for (auto it = expanded.begin(); it != expanded.end(); ++it) unit[it.key()] = it.value();
    units << std::make_shared<const ModernUnitData>(ModernUnitData::fromJson(unit));
  }
  return units;
}

}  // namespace primary_content
