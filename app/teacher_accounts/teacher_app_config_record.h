// The teacher's app settings, `appConfig` on the teacher's document, as one record that every
// writer of them goes through: each setting is read and written by its declaration in
// teacher_app_settings.h. The record keeps the map it was read from, so a setting written takes
// its stored place (a new one comes last) and every other key (another client's, the save's own
// stamp) is written back exactly as it was stored.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"
#include "teacher_accounts/teacher_app_settings.h"

struct TeacherProfile;

class TeacherAppConfig {
 public:
  TeacherAppConfig() = default;
  // A value that is not a map reads as no settings at all.
  static TeacherAppConfig fromMap(const Json &stored);
  // The signed-in profile's settings; none stored (or no profile) reads as no settings.
  static TeacherAppConfig ofProfile(const std::optional<TeacherProfile> &profile);

  // The stored switch when it is stored as one; none otherwise.
  std::optional<bool> storedFlag(const TeacherAppFlag &setting) const;
  // The stored text as it was written; empty when it is absent or not a text.
  QString storedText(const TeacherAppText &setting) const;
  // Whether the setting is stored at all (a null counts as not stored).
  bool stores(const TeacherAppText &setting) const;

  void setFlag(const TeacherAppFlag &setting, bool on);
  void setText(const TeacherAppText &setting, const QString &value);
  void setList(const TeacherAppList &setting, const QStringList &values);
  // Whether the app asks for its extra passcode (the passcode itself is never in this map).
  void setPasscodeSealed(bool sealed);

  Json toMap() const { return map_; }

 private:
  Json map_ = Json::object();
};
