// The draft and the saved projects on the device, including stored text that cannot be read.
#include <gtest/gtest.h>

#include "free_exam/free_exam_storage_service.h"
#include "platform/core/clock.h"
#include "platform/core/preferences.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

class FreeExamStorageTest : public PlatformTest {
 protected:
  static FreeExamProject named(const QString &name) {
    FreeExamProject p = FreeExamProject::blank();
    p.projectName = name;
    return p;
  }
  static QStringList names(const FreeExamSavedProjects &saved) {
    QStringList out;
    for (const FreeExamProject &p : saved.projects) out << p.projectName;
    return out;
  }
  void advanceClock() {
    now_ = now_.addSecs(1);
    Clock::setFixedNowForTesting(now_);
  }
  QDateTime now_ = QDateTime(QDate(2026, 12, 15), QTime(9, 0));
};

TEST_F(FreeExamStorageTest, DraftIsNothingUntilWrittenAndThenTheLatestWrite) {
  EXPECT_FALSE(runTask(FreeExamStorageService::loadActiveDraft()));
  Preferences::setString(FreeExamStorageService::draftKey, QStringLiteral("   "));
  EXPECT_FALSE(runTask(FreeExamStorageService::loadActiveDraft()));
  Preferences::setString(FreeExamStorageService::draftKey, QStringLiteral(R"({"showLogo":"x"})"));
  EXPECT_FALSE(runTask(FreeExamStorageService::loadActiveDraft()));

  // Writes that are not awaited end with the latest one, also after a restart of the store.
  for (const char *name : {"one", "two", "three"}) FreeExamStorageService::saveActiveDraft(named(QString::fromLatin1(name)));
  ASSERT_TRUE(Preferences::flush());
  Preferences::resetForTesting();
  const auto draft = runTask(FreeExamStorageService::loadActiveDraft());
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->projectName, QStringLiteral("three"));
  EXPECT_TRUE(runTask(FreeExamStorageService::loadSavedProjects()).projects.isEmpty());
}

TEST_F(FreeExamStorageTest, SavingReplacesByIdAndListsNewestFirst) {
  Clock::setFixedNowForTesting(now_);
  FreeExamProject first = named(QStringLiteral("first"));
  const QString keptStamp = first.updatedAtIso;
  runTask(FreeExamStorageService::saveOrUpdateProject(first));
  advanceClock();
  runTask(FreeExamStorageService::saveOrUpdateProject(named(QStringLiteral("second"))));
  EXPECT_EQ(names(runTask(FreeExamStorageService::loadSavedProjects())), (QStringList{"second", "first"}));

  advanceClock();
  first.projectName = QStringLiteral("first again");
  runTask(FreeExamStorageService::saveOrUpdateProject(first));
  const FreeExamSavedProjects saved = runTask(FreeExamStorageService::loadSavedProjects());
  EXPECT_EQ(names(saved), (QStringList{"first again", "second"}));
  EXPECT_EQ(saved.projects[0].updatedAtIso, Clock::isoLocal(now_));
  EXPECT_EQ(first.updatedAtIso, keptStamp);  // the builder's project keeps its own stamp

  runTask(FreeExamStorageService::deleteSavedProject(QStringLiteral("no such id")));
  EXPECT_EQ(runTask(FreeExamStorageService::loadSavedProjects()).projects.size(), 2);
  runTask(FreeExamStorageService::deleteSavedProject(first.id));
  EXPECT_EQ(names(runTask(FreeExamStorageService::loadSavedProjects())), (QStringList{"second"}));
}

// One damaged entry leaves the others listed; the next write moves its text aside, not away.
TEST_F(FreeExamStorageTest, AnUnreadableEntryIsSkippedAndKeptAside) {
  const QString good = json::dumpText(named(QStringLiteral("kept")).toJson());
  Preferences::setString(FreeExamStorageService::savedKey,
                         QStringLiteral(R"([%1,{"id":"bad","showMarks":"yes"},7])").arg(good));
  FreeExamSavedProjects saved = runTask(FreeExamStorageService::loadSavedProjects());
  EXPECT_EQ(names(saved), QStringList{"kept"});
  EXPECT_EQ(saved.unreadable, 1);

  runTask(FreeExamStorageService::saveOrUpdateProject(named(QStringLiteral("new"))));
  saved = runTask(FreeExamStorageService::loadSavedProjects());
  EXPECT_EQ(saved.projects.size(), 2);
  EXPECT_EQ(saved.unreadable, 0);
  const QString aside = Preferences::getString(FreeExamStorageService::setAsideKey, {});
  EXPECT_TRUE(aside.contains(QStringLiteral("showMarks"))) << aside.toStdString();

  // A list that is not JSON at all is set aside whole before anything replaces it.
  Preferences::setString(FreeExamStorageService::savedKey, QStringLiteral("[{broken"));
  EXPECT_EQ(runTask(FreeExamStorageService::loadSavedProjects()).unreadable, 1);
  runTask(FreeExamStorageService::saveOrUpdateProject(named(QStringLiteral("after"))));
  EXPECT_TRUE(Preferences::getString(FreeExamStorageService::setAsideKey, {}).contains(QStringLiteral("[{broken")));
  EXPECT_EQ(names(runTask(FreeExamStorageService::loadSavedProjects())), QStringList{"after"});
}

}  // namespace
