// What the studio keeps between visits, and a stored value it cannot read.
#include "classroom_prep/prep_studio_settings.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "prep_fixture.h"

namespace {

class PrepSettingsTest : public PrepTest {};

TEST_F(PrepSettingsTest, AFirstStartTakesTheDefaultsAndStoredValuesAreRead) {
  PrepStudioSettings s = PrepStudioSettings::load({});
  EXPECT_EQ(s.teacherDisplayName, QStringLiteral(u"مستر اللغة الإنجليزية"));
  EXPECT_EQ(s.teacherNameEn, QStringLiteral("Mr. English Teacher"));
  EXPECT_TRUE(s.schoolName.isEmpty());
  EXPECT_EQ(s.fontFamily, PrepPdfFontFamily::tahomaPrint);
  EXPECT_EQ(s.fontScale, 1.0);
  EXPECT_EQ(s.printTheme, PrepPrintTheme::royalNavyGold);
  EXPECT_EQ(PrepStudioSettings::load(QStringLiteral("Ms. Nour")).teacherNameEn, QStringLiteral("Ms. Nour"));

  PrepStudioSettings::saveSchoolName(QStringLiteral("  Nile School  "));
  PrepStudioSettings::saveTypography(PrepPdfFontFamily::courierMono, 2.0);
  PrepStudioSettings::savePrintTheme(PrepPrintTheme::emeraldAcademic);
  s = PrepStudioSettings::load({});
  EXPECT_EQ(Preferences::getString(QStringLiteral("vespra_exam_school_name")), QStringLiteral("Nile School"));
  EXPECT_EQ(s.fontFamily, PrepPdfFontFamily::courierMono);
  EXPECT_EQ(s.fontScale, 1.3);
  EXPECT_EQ(s.printTheme, PrepPrintTheme::emeraldAcademic);
  Preferences::setDouble(QStringLiteral("vespra_prep_font_scale"), 0.5);
  EXPECT_EQ(PrepStudioSettings::load({}).fontScale, 0.85);
}

TEST_F(PrepSettingsTest, AnUnreadableSettingIsKeptAsideAndTheDefaultTakesItsPlace) {
  const QString family = QStringLiteral("vespra_prep_font_family"), scale = QStringLiteral("vespra_prep_font_scale"),
                theme = QStringLiteral("vespra_prep_print_theme");
  Preferences::setString(family, QStringLiteral("TimesAcademic"));
  Preferences::setString(scale, QStringLiteral("large"));
  Preferences::setString(theme, QStringLiteral("Emerald"));
  const PrepStudioSettings s = PrepStudioSettings::load({});
  EXPECT_EQ(s.fontFamily, PrepPdfFontFamily::tahomaPrint);
  EXPECT_EQ(s.fontScale, 1.0);
  EXPECT_EQ(s.printTheme, PrepPrintTheme::royalNavyGold);
  EXPECT_FALSE(Preferences::containsKey(family));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(family)), QStringLiteral("TimesAcademic"));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(scale)), QStringLiteral("large"));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(theme)), QStringLiteral("Emerald"));
}

}  // namespace
