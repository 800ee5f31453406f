// The academies a student browses: which teachers' apps are listed, and what each entry shows
// when the teacher's app settings hold a value, hold it empty or hold nothing.
#include <gtest/gtest.h>

#include "academy/academy_directory.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/platform_services.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

class AcademyDirectoryTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformServices services;
    Cloud::installInto(services);
    Platform::install(services);
  }
  static std::optional<AcademyDirectoryEntry> entryOf(const QString &slug) {
    for (const AcademyDirectoryEntry &entry : runTask(academy_directory::load()))
      if (entry.slug == slug) return entry;
    return std::nullopt;
  }
};

TEST_F(AcademyDirectoryTest, ListsOnlyAppsLeftOnAndInTheDirectory) {
  const struct {
    const char *id;
    Json appConfig;
    bool listed;
  } cases[] = {
      {"plain", Json{{"appName", "Plain"}}, true},
      {"noSettings", Json(), true},
      {"settingsNotAMap", Json("broken"), true},
      {"switchedOff", Json{{"appName", "Off"}, {"enabled", false}}, false},
      {"hidden", Json{{"appName", "Hidden"}, {"showInDirectory", false}}, false},
      {"switchNotABoolean", Json{{"appName", "Odd"}, {"enabled", "no"}}, true},
  };
  for (const auto &c : cases) {
    Json teacher{{"displayName", std::string("Teacher ") + c.id}};
    if (!c.appConfig.is_null()) teacher["appConfig"] = c.appConfig;
    seedDocument(QStringLiteral("teachers/") + QString::fromLatin1(c.id), teacher);
  }
  for (const auto &c : cases) EXPECT_EQ(entryOf(QString::fromLatin1(c.id)).has_value(), c.listed) << c.id;
}

TEST_F(AcademyDirectoryTest, ShowsTheStoredSettingsAndFallsBackOnlyWhereNothingIsStored) {
  seedDocument(QStringLiteral("teachers/set"), Json{{"displayName", "Mona"},
                                                    {"bio", "Her bio"},
                                                    {"appConfig",
                                                     {{"appName", "  Mona Academy  "},
                                                      {"tagline", "Grammar first"},
                                                      {"themeColor", "#065F46"},
                                                      {"teachingMode", "online"}}}});
  seedDocument(QStringLiteral("teachers/cleared"),
               Json{{"displayName", "Omar"}, {"bio", "His bio"}, {"appConfig", {{"tagline", ""}}}});
  seedDocument(QStringLiteral("teachers/unset"), Json{{"displayName", "Sara"}, {"bio", "Her own bio"}});

  const auto set = entryOf(QStringLiteral("set"));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->name, QStringLiteral("Mona Academy"));
  EXPECT_EQ(set->tagline, QStringLiteral("Grammar first"));
  EXPECT_EQ(set->themeColor, QStringLiteral("#065F46"));
  EXPECT_EQ(set->teachingMode, QStringLiteral("online"));

  const auto cleared = entryOf(QStringLiteral("cleared"));
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->name, QStringLiteral("Omar"));
  EXPECT_EQ(cleared->tagline, QString());  // cleared by the teacher, not replaced by the bio

  const auto unset = entryOf(QStringLiteral("unset"));
  ASSERT_TRUE(unset);
  EXPECT_EQ(unset->tagline, QStringLiteral("Her own bio"));
  EXPECT_EQ(unset->themeColor, QStringLiteral("#0B2C59"));
  EXPECT_EQ(unset->teachingMode, QStringLiteral("both"));
}

}  // namespace
