/*
 * Reads and changes settings inside one JSON object, which toMap hands back whole. Readers apply
 * no fallback from the declarations; setters replace their own key in memory and save nothing.
 */
#include "teacher_accounts/teacher_app_config_record.h"

#include "teacher_accounts/teacher_profile.h"

// Keeps map_ an object whatever comes in, as the keyed writes below need.
TeacherAppConfig TeacherAppConfig::fromMap(const Json &stored) {
  TeacherAppConfig config;
  if (stored.is_object()) config.map_ = stored;
  return config;
}

TeacherAppConfig TeacherAppConfig::ofProfile(const std::optional<TeacherProfile> &profile) {
  return profile && profile->appConfig ? fromMap(*profile->appConfig) : TeacherAppConfig();
}

// A stored 1 or "true" gives none, which stays distinct from a stored false.
std::optional<bool> TeacherAppConfig::storedFlag(const TeacherAppFlag &setting) const {
  const auto at = map_.find(setting.key);
  if (at == map_.end() || !at->is_boolean()) return std::nullopt;
  return at->get<bool>();
}

QString TeacherAppConfig::storedText(const TeacherAppText &setting) const { return json::string(map_, setting.key); }

// An empty text still counts as stored, though storedText returns empty for it.
bool TeacherAppConfig::stores(const TeacherAppText &setting) const {
  const auto at = map_.find(setting.key);
  return at != map_.end() && !at->is_null();
}

void TeacherAppConfig::setFlag(const TeacherAppFlag &setting, bool on) { map_[setting.key] = on; }

void TeacherAppConfig::setText(const TeacherAppText &setting, const QString &value) {
  map_[setting.key] = json::toStd(value);
}

// Replaces the whole list; duplicates are kept, and no values store an empty array.
void TeacherAppConfig::setList(const TeacherAppList &setting, const QStringList &values) {
  Json list = Json::array();
  for (const QString &value : values) list.push_back(json::toStd(value));
  map_[setting.key] = list;
}

void TeacherAppConfig::setPasscodeSealed(bool sealed) { map_[teacher_app_settings::kPasscodeSealedKey] = sealed; }
