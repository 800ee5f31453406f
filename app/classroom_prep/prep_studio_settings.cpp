#include "classroom_prep/prep_studio_settings.h"

#include <cmath>

#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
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

// A text setting; one of another kind is kept aside and reads as empty. Names other tools
// write too are only read, never moved.
QString pssText(const QString &key, bool own) {
  const std::optional<QString> value = Preferences::getString(key);
  if (!value && own && Preferences::containsKey(key))
    preference_aside::keepAside(key, kReader, QStringLiteral("not a text"));
  return value.value_or(QString()).trimmed();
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

  if (Preferences::containsKey(kFontFamilyKey)) {
    const std::optional<QString> family = Preferences::getString(kFontFamilyKey);
    if (family && PrepPdfFontFamilyX::isKnownName(*family))
      s.fontFamily = PrepPdfFontFamilyX::fromPrefKey(family);
    else
      preference_aside::keepAside(kFontFamilyKey, kReader, QStringLiteral("not the name of a font family"));
  }
  if (Preferences::containsKey(kFontScaleKey)) {
    const std::optional<double> scale = Preferences::getDouble(kFontScaleKey);
    if (scale && std::isfinite(*scale))
      s.fontScale = clampPrepFontScale(*scale);
    else
      preference_aside::keepAside(kFontScaleKey, kReader, QStringLiteral("not a number"));
  }
  if (Preferences::containsKey(kPrintThemeKey)) {
    const std::optional<PrepPrintTheme> theme =
        prepPrintThemeNamed(Preferences::getString(kPrintThemeKey).value_or(""));
    if (theme)
      s.printTheme = *theme;
    else
      preference_aside::keepAside(kPrintThemeKey, kReader, QStringLiteral("not the name of a print theme"));
  }
  return s;
}

void PrepStudioSettings::saveTeacherNameEn(const QString &text) {
  Preferences::setString(kTeacherEnKey, text.trimmed());
}
void PrepStudioSettings::saveSchoolName(const QString &text) { Preferences::setString(kSchoolKey, text.trimmed()); }
void PrepStudioSettings::saveDirectorateName(const QString &text) {
  Preferences::setString(kDirectorateKey, text.trimmed());
}

void PrepStudioSettings::saveTypography(PrepPdfFontFamily family, double scale) {
  Preferences::setString(kFontFamilyKey, prepPdfFontFamilyName(family));
  Preferences::setDouble(kFontScaleKey, scale);
}

void PrepStudioSettings::savePrintTheme(PrepPrintTheme theme) {
  Preferences::setString(kPrintThemeKey, prepPrintThemeName(theme));
}
