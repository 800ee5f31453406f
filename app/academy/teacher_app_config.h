// The teacher's app configuration, `appConfig` on the teacher's profile, as the builder edits
// it: 17 texts, the theme colour, the teaching mode, 22 switches and two ordered lists; filled
// from the signed-in profile, and turned back into the map of 42 settings the save stores.
#pragma once
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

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
// The 42 settings in the order the map stores them.
const QStringList &settingKeys();
// The 22 boolean keys, and the ones among them that start off.
const QStringList &flagKeys();
bool flagDefault(const QString &key);
// The 17 text fields: the text keys of the settings and "slug" for the slug field.
const QStringList &textKeys();
// The stored key that says the app asks for its extra passcode (true) beside the settings. The
// passcode itself is kept only in the teacher's private document, and what it opens under the
// key the code names (see teacher_app_passcode.h): no readable document holds any form of it.
inline constexpr const char *kPasscodeSealedKey = "accessPasscodeSealed";
// A slug of at least 3 characters after sanitising.
inline constexpr int kSlugMinChars = 3;
}  // namespace teacher_app_config

class TeacherAppDraft {
 public:
  static TeacherAppDraft hydrate(const std::optional<TeacherProfile> &profile);
  static QString suggestSlug(const std::optional<TeacherProfile> &profile);

  QString text(const QString &key) const { return texts_.value(key); }
  void setText(const QString &key, const QString &value) { texts_.insert(key, value); }
  bool flag(const QString &key) const { return flags_.value(key, teacher_app_config::flagDefault(key)); }
  void setFlag(const QString &key, bool on) { flags_.insert(key, on); }
  QString themeHex() const { return themeHex_; }
  void setThemeHex(const QString &hex) { themeHex_ = hex; }
  QColor themeColor() const { return teacher_app_config::paletteColor(themeHex_); }
  QString teachingMode() const { return teachingMode_; }
  void setTeachingMode(const QString &mode) { teachingMode_ = mode; }
  const QStringList &enabledGrades() const { return enabledGrades_; }
  const QStringList &curriculumTracks() const { return curriculumTracks_; }
  void toggleGrade(const QString &grade) { toggle(enabledGrades_, grade); }
  void toggleTrack(const QString &track) { toggle(curriculumTracks_, track); }

  // The 42 settings; an empty app name falls back on the profile's display name as stored.
  // The passcode goes out as empty text, with only whether there is one beside it.
  Json buildConfigMap(const std::optional<TeacherProfile> &profile) const;

 private:
  static void toggle(QStringList &list, const QString &value);
  QMap<QString, QString> texts_;
  QMap<QString, bool> flags_;
  QString themeHex_ = teacher_app_config::defaultThemeHex();
  QString teachingMode_ = QStringLiteral("both");
  QStringList enabledGrades_;
  QStringList curriculumTracks_;
};
