// The teacher's app configuration, `appConfig` on the teacher's profile, as the builder edits
// it: the texts (the theme colour and the teaching mode among them), the switches and the two
// ordered lists declared in teacher_app_settings.h, and the slug; filled from the signed-in
// profile, and turned back into the map of 42 settings the save stores.
#pragma once
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "teacher_accounts/teacher_app_config_record.h"
#include "teacher_accounts/teacher_app_settings.h"

struct TeacherProfile;

struct TeacherAppPaletteColor {
  QString hex;
  QString name;
};

namespace teacher_app_config {
// The six colours offered, the first the default.
const QList<TeacherAppPaletteColor> &palette();
const QString &defaultThemeHex();
QColor paletteColor(const QString &hex);  // the default colour for a hex outside the palette
// The nine grade names and four curriculum tracks offered.
const QStringList &gradeNames();
const QStringList &curriculumTrackNames();
// The stored keys of the 42 settings in the order the map stores them.
QStringList settingKeys();
using teacher_app_settings::kPasscodeSealedKey;
// A slug of at least 3 characters after sanitising.
inline constexpr int kSlugMinChars = 3;
}  // namespace teacher_app_config

class TeacherAppDraft {
 public:
  static TeacherAppDraft hydrate(const std::optional<TeacherProfile> &profile);
  static QString suggestSlug(const std::optional<TeacherProfile> &profile);

  QString text(const TeacherAppText &setting) const { return texts_.value(setting.storedKey()); }
  void setText(const TeacherAppText &setting, const QString &value) { texts_.insert(setting.storedKey(), value); }
  bool flag(const TeacherAppFlag &setting) const { return flags_.value(setting.storedKey(), setting.fallback); }
  void setFlag(const TeacherAppFlag &setting, bool on) { flags_.insert(setting.storedKey(), on); }
  QStringList list(const TeacherAppList &setting) const { return lists_.value(setting.storedKey()); }
  // Adds the value at the end, or takes it out when the list holds it.
  void toggle(const TeacherAppList &setting, const QString &value);

  QString themeHex() const { return text(teacher_app_settings::themeColor); }
  void setThemeHex(const QString &hex) { setText(teacher_app_settings::themeColor, hex); }
  QColor themeColor() const { return teacher_app_config::paletteColor(themeHex()); }
  QString teachingMode() const { return text(teacher_app_settings::teachingMode); }
  void setTeachingMode(const QString &mode) { setText(teacher_app_settings::teachingMode, mode); }
  QStringList enabledGrades() const { return list(teacher_app_settings::enabledGrades); }
  QStringList curriculumTracks() const { return list(teacher_app_settings::curriculumTracks); }
  void toggleGrade(const QString &grade) { toggle(teacher_app_settings::enabledGrades, grade); }
  void toggleTrack(const QString &track) { toggle(teacher_app_settings::curriculumTracks, track); }

  // The 42 settings; an empty app name falls back on the profile's display name as stored.
  // The passcode goes out as empty text, with only whether there is one beside it.
  TeacherAppConfig buildConfig(const std::optional<TeacherProfile> &profile) const;

 private:
  QMap<QString, QString> texts_;
  QMap<QString, bool> flags_;
  QMap<QString, QStringList> lists_;
};
