#include "classroom_prep/prep_studio_settings.h"

#include <cmath>

#include "platform/core/preference_aside.h"
#include "classroom_prep/classroom_prep_preference_keys.h"
#include "services/teacher_branding_preference_keys.h"
#include "timetable/english_print_text.h"

namespace {

namespace branding = teacher_branding_preferences;
namespace own = classroom_prep_preferences;
const QString kReader = QStringLiteral("PrepStudioSettings");

preference_aside::Reader pssReader(const PreferenceDeclaration &key) {
  return {key.storedKey(), kReader, preference_aside::noticeAbout(QStringLiteral(u"إعدادات استوديو التحضير"))};
}

// A text setting; one of another kind is kept aside and reads as empty. Names other tools
// write too are only read, never moved.
QString pssText(const PreferenceKey<QString> &key, bool own) {
  if (own) return preference_aside::readText(pssReader(key)).value_or(QString()).trimmed();
  return key.get().trimmed();
}

}  // namespace

PrepStudioSettings PrepStudioSettings::load(const QString &profileName) {
  PrepStudioSettings s;
  const QString storedDisplay = pssText(branding::sheetTeacherName, false);
  s.teacherDisplayName = !storedDisplay.isEmpty()           ? storedDisplay
                         : !profileName.trimmed().isEmpty() ? profileName.trimmed()
                                                            : kDefaultDisplayName;
  const QString storedEn = pssText(branding::prepTeacherNameEnglish, true);
  s.teacherNameEn = english_print_text::ensureEnglishOnly(storedEn.isEmpty() ? s.teacherDisplayName : storedEn,
                                                          QStringLiteral("Mr. English Teacher"));
  s.schoolName = pssText(branding::schoolName, false);
  s.directorateName = pssText(own::directorateName, true);

  if (own::fontFamily.isStored()) {
    const std::optional<QString> family = own::fontFamily.read();
    if (family && PrepPdfFontFamilyX::isKnownName(*family))
      s.fontFamily = PrepPdfFontFamilyX::fromPrefKey(family);
    else
      preference_aside::keepAside(pssReader(own::fontFamily), QStringLiteral("not the name of a font family"));
  }
  if (own::fontScale.isStored()) {
    const std::optional<double> scale = own::fontScale.read();
    if (scale && std::isfinite(*scale))
      s.fontScale = clampPrepFontScale(*scale);
    else
      preference_aside::keepAside(pssReader(own::fontScale), QStringLiteral("not a number"));
  }
  if (own::printTheme.isStored()) {
    const std::optional<PrepPrintTheme> theme = prepPrintThemeNamed(own::printTheme.get());
    if (theme)
      s.printTheme = *theme;
    else
      preference_aside::keepAside(pssReader(own::printTheme), QStringLiteral("not the name of a print theme"));
  }
  return s;
}

void PrepStudioSettings::saveTeacherNameEn(const QString &text) {
  branding::prepTeacherNameEnglish.set(text.trimmed());
}
void PrepStudioSettings::saveSchoolName(const QString &text) { branding::schoolName.set(text.trimmed()); }
void PrepStudioSettings::saveDirectorateName(const QString &text) { own::directorateName.set(text.trimmed()); }

void PrepStudioSettings::saveTypography(PrepPdfFontFamily family, double scale) {
  own::fontFamily.set(prepPdfFontFamilyName(family));
  own::fontScale.set(scale);
}

void PrepStudioSettings::savePrintTheme(PrepPrintTheme theme) { own::printTheme.set(prepPrintThemeName(theme)); }
