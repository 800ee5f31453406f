#include "classroom_prep/prep_studio_settings.h"

#include <cmath>

#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "services/device_state_scope.h"
#include "timetable/english_print_text.h"

namespace {

const QString kDisplayNameKey = QStringLiteral("rev_sheet_teacher_name");
const QString kTeacherEnKey = QStringLiteral("vespra_prep_teacher_name_en");
const QString kSchoolKey = QStringLiteral("vespra_exam_school_name");
const QString kDirectorateKey = QStringLiteral("vespra_prep_directorate_name");
const QString kFontFamilyKey = QStringLiteral("vespra_prep_font_family");
const QString kFontScaleKey = QStringLiteral("vespra_prep_font_scale");
const QString kPrintThemeKey = QStringLiteral("vespra_prep_print_theme");
const QString kReader = QStringLiteral("PrepStudioSettings");

// The names a teacher prints and the studio's typography are the signed-in teacher's own
// (nobody's under the device's keys).
QString ownKey(const QString &key) { return DeviceStateScope::key(key); }

preference_aside::Reader pssReader(const QString &key) {
  return {ownKey(key), kReader, preference_aside::noticeAbout(QStringLiteral(u"إعدادات استوديو التحضير"))};
}

// A text setting; one of another kind is kept aside and reads as empty. Names other tools
// write too are only read, never moved.
QString pssText(const QString &key, bool own) {
  if (own) return preference_aside::readText(pssReader(key)).value_or(QString()).trimmed();
  return Preferences::getString(ownKey(key), QString()).trimmed();
}

}  // namespace

PrepStudioSettings PrepStudioSettings::load(const QString &profileName) {
  PrepStudioSettings s;
  const QString storedDisplay = pssText(kDisplayNameKey, false);
  s.teacherDisplayName = !storedDisplay.isEmpty()           ? storedDisplay
                         : !profileName.trimmed().isEmpty() ? profileName.trimmed()
                                                            : kDefaultDisplayName;
  const QString storedEn = pssText(kTeacherEnKey, true);
  s.teacherNameEn = english_print_text::ensureEnglishOnly(storedEn.isEmpty() ? s.teacherDisplayName : storedEn,
                                                          QStringLiteral("Mr. English Teacher"));
  s.schoolName = pssText(kSchoolKey, false);
  s.directorateName = pssText(kDirectorateKey, true);

  if (Preferences::containsKey(ownKey(kFontFamilyKey))) {
    const std::optional<QString> family = Preferences::getString(ownKey(kFontFamilyKey));
    if (family && PrepPdfFontFamilyX::isKnownName(*family))
      s.fontFamily = PrepPdfFontFamilyX::fromPrefKey(family);
    else
      preference_aside::keepAside(pssReader(kFontFamilyKey), QStringLiteral("not the name of a font family"));
  }
  if (Preferences::containsKey(ownKey(kFontScaleKey))) {
    const std::optional<double> scale = Preferences::getDouble(ownKey(kFontScaleKey));
    if (scale && std::isfinite(*scale))
      s.fontScale = clampPrepFontScale(*scale);
    else
      preference_aside::keepAside(pssReader(kFontScaleKey), QStringLiteral("not a number"));
  }
  if (Preferences::containsKey(ownKey(kPrintThemeKey))) {
    const std::optional<PrepPrintTheme> theme =
        prepPrintThemeNamed(Preferences::getString(ownKey(kPrintThemeKey)).value_or(""));
    if (theme)
      s.printTheme = *theme;
    else
      preference_aside::keepAside(pssReader(kPrintThemeKey), QStringLiteral("not the name of a print theme"));
  }
  return s;
}

void PrepStudioSettings::saveTeacherNameEn(const QString &text) {
  Preferences::setString(ownKey(kTeacherEnKey), text.trimmed());
}
void PrepStudioSettings::saveSchoolName(const QString &text) {
  Preferences::setString(ownKey(kSchoolKey), text.trimmed());
}
void PrepStudioSettings::saveDirectorateName(const QString &text) {
  Preferences::setString(ownKey(kDirectorateKey), text.trimmed());
}

void PrepStudioSettings::saveTypography(PrepPdfFontFamily family, double scale) {
  Preferences::setString(ownKey(kFontFamilyKey), prepPdfFontFamilyName(family));
  Preferences::setDouble(ownKey(kFontScaleKey), scale);
}

void PrepStudioSettings::savePrintTheme(PrepPrintTheme theme) {
  Preferences::setString(ownKey(kPrintThemeKey), prepPrintThemeName(theme));
}
