// The draft and the saved projects on the device, including stored text that cannot be read.
#include <gtest/gtest.h>

#include <functional>

#include "free_exam/free_exam_storage_service.h"
#include "platform/core/clock.h"
#include "platform/core/preference_aside.h"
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
  for (const char *name : {"one", "two", "three"})
    FreeExamStorageService::saveActiveDraft(named(QString::fromLatin1(name)));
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
  EXPECT_EQ(saved.unreadable, 2);  // the wrong-typed project and the 7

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

// A draft the reader cannot understand is kept aside as it was stored, said so, and the next
// save of the builder's draft does not write over it.
TEST_F(FreeExamStorageTest, AnUnreadableDraftIsKeptAsideNotOverwritten) {
  const QString aside = preference_aside::asideKey(FreeExamStorageService::draftKey);
  const QString good = json::dumpText(named(QStringLiteral("mine")).toJson());
  const struct {
    const char *name;
    std::function<void()> store;
    QString keptText;  // empty: only that something was kept
  } cases[] = {
      {"one wrong-typed field",
       [] {
         Preferences::setString(FreeExamStorageService::draftKey,
                                QStringLiteral(R"({"projectName":"mine","showLogo":"x"})"));
       },
       QStringLiteral(R"({"projectName":"mine","showLogo":"x"})")},
      {"not JSON",
       [] { Preferences::setString(FreeExamStorageService::draftKey, QStringLiteral("{\"projectName\":")); },
       QStringLiteral("{\"projectName\":")},
      {"a list",
       [&] { Preferences::setString(FreeExamStorageService::draftKey, QLatin1Char('[') + good + QLatin1Char(']')); },
       QLatin1Char('[') + good + QLatin1Char(']')},
      {"a list of texts", [&] { Preferences::setStringList(FreeExamStorageService::draftKey, {good}); }, QString()},
  };
  for (const auto &c : cases) {
    Preferences::remove(aside);
    c.store();
    const FreeExamDraft draft = FreeExamStorageService::readDraftKeepingAside();
    EXPECT_FALSE(draft.project) << c.name;
    EXPECT_TRUE(draft.keptAside) << c.name;
    EXPECT_TRUE(Preferences::containsKey(aside)) << c.name;
    if (!c.keptText.isEmpty()) EXPECT_EQ(Preferences::getString(aside, {}), c.keptText) << c.name;
    FreeExamStorageService::writeDraft(named(QStringLiteral("starter")));
    EXPECT_TRUE(Preferences::containsKey(aside)) << c.name;
    if (!c.keptText.isEmpty()) EXPECT_EQ(Preferences::getString(aside, {}), c.keptText) << c.name;
    EXPECT_FALSE(FreeExamStorageService::readDraftKeepingAside().keptAside) << c.name;
  }
}

// A saved list stored as another kind of value, or holding entries that are no projects, keeps
// what it held: the next save adds to the list instead of replacing what could not be read.
TEST_F(FreeExamStorageTest, ASavedListOfTheWrongShapeIsKeptAside) {
  const QString good = json::dumpText(named(QStringLiteral("kept")).toJson());
  Preferences::setStringList(FreeExamStorageService::savedKey, {good, good});
  FreeExamSavedProjects saved = runTask(FreeExamStorageService::loadSavedProjects());
  EXPECT_TRUE(saved.projects.isEmpty());
  EXPECT_EQ(saved.unreadable, 1);
  runTask(FreeExamStorageService::saveOrUpdateProject(named(QStringLiteral("new"))));
  EXPECT_EQ(Preferences::getStringList(preference_aside::asideKey(FreeExamStorageService::savedKey)),
            (QStringList{good, good}));
  EXPECT_EQ(names(runTask(FreeExamStorageService::loadSavedProjects())), QStringList{"new"});

  // Entries that are no objects are kept with the side key's texts, not dropped.
  Preferences::setString(FreeExamStorageService::savedKey, QStringLiteral(R"([%1,"a note",7])").arg(good));
  saved = runTask(FreeExamStorageService::loadSavedProjects());
  EXPECT_EQ(names(saved), QStringList{"kept"});
  EXPECT_EQ(saved.unreadable, 2);
  runTask(FreeExamStorageService::saveOrUpdateProject(named(QStringLiteral("newer"))));
  const QString aside = Preferences::getString(FreeExamStorageService::setAsideKey, {});
  EXPECT_TRUE(aside.contains(QStringLiteral("a note"))) << aside.toStdString();
  EXPECT_TRUE(aside.contains(QStringLiteral("7"))) << aside.toStdString();
}

}  // namespace
