#include <QCoreApplication>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/core/folders.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"
#include "support/looping_child.h"
#include "support/test_root.h"

class PreferencesTest : public PlatformTest {};

TEST_F(PreferencesTest, EveryKindSurvivesARestart) {
  Preferences::setString(QStringLiteral("s"), QStringLiteral("نص عربي"));
  Preferences::setBool(QStringLiteral("b"), true);
  Preferences::setInt(QStringLiteral("i"), 9007199254740993LL);
  Preferences::setDouble(QStringLiteral("d"), 2.5);
  Preferences::setStringList(QStringLiteral("l"), {QStringLiteral("x"), QStringLiteral("y")});
  ASSERT_TRUE(Preferences::flush());
  Preferences::resetForTesting();

  EXPECT_EQ(Preferences::getString(QStringLiteral("s")), QStringLiteral("نص عربي"));
  EXPECT_EQ(Preferences::getBool(QStringLiteral("b")), true);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("i")), 9007199254740993LL);
  EXPECT_EQ(Preferences::getDouble(QStringLiteral("d")), 2.5);
  EXPECT_EQ(Preferences::getStringList(QStringLiteral("l")), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
  // A value of another kind reads as absent.
  EXPECT_FALSE(Preferences::getBool(QStringLiteral("s")).has_value());
  EXPECT_FALSE(Preferences::getInt(QStringLiteral("d")).has_value());
  EXPECT_EQ(Preferences::getString(QStringLiteral("missing"), QStringLiteral("fb")), QStringLiteral("fb"));
}

TEST_F(PreferencesTest, KeysByPrefixAndRemoval) {
  Preferences::setInt(QStringLiteral("game_stars_p4_u1"), 3);
  Preferences::setInt(QStringLiteral("game_stars_p4_u2"), 1);
  Preferences::setInt(QStringLiteral("theme_mode"), 0);
  QStringList keys = Preferences::keys(QStringLiteral("game_stars_"));
  keys.sort();
  EXPECT_EQ(keys, (QStringList{QStringLiteral("game_stars_p4_u1"), QStringLiteral("game_stars_p4_u2")}));
  Preferences::remove(QStringLiteral("game_stars_p4_u1"));
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("game_stars_p4_u1")));
  Preferences::clear();
  EXPECT_TRUE(Preferences::keys().isEmpty());
}

TEST_F(PreferencesTest, BurstOfWritesCoalescesAndLastValueWins) {
  const int before = Preferences::fileWritesForTesting();
  for (int i = 0; i < 1000; ++i) {
    Preferences::setInt(QStringLiteral("page"), i);
    Preferences::setString(QStringLiteral("stroke"), QString::number(i));
  }
  QCoreApplication::processEvents();
  EXPECT_LE(Preferences::fileWritesForTesting() - before, 2);
  Preferences::resetForTesting();
  EXPECT_EQ(Preferences::getInt(QStringLiteral("page")), 999);
  EXPECT_EQ(Preferences::getString(QStringLiteral("stroke")), QStringLiteral("999"));
}

TEST_F(PreferencesTest, LargeValuesLiveInSideFilesAndSmallWritesLeaveThem) {
  const QString big(100000, QLatin1Char('x'));
  Preferences::setString(QStringLiteral("feed_cache"), big);
  Preferences::setBool(QStringLiteral("flag"), true);
  ASSERT_TRUE(Preferences::flush());
  EXPECT_LT(QFileInfo(Preferences::filePath()).size(), 1000);
  Preferences::resetForTesting();
  EXPECT_EQ(Preferences::getString(QStringLiteral("feed_cache")), big);

  // Shrinking the value back below the threshold removes its side file.
  Preferences::setString(QStringLiteral("feed_cache"), QStringLiteral("small"));
  ASSERT_TRUE(Preferences::flush());
  const QDir side(Folders::appData() + QStringLiteral("/preferences.side"));
  EXPECT_TRUE(side.entryList(QDir::Files).isEmpty());
  Preferences::resetForTesting();
  EXPECT_EQ(Preferences::getString(QStringLiteral("feed_cache")), QStringLiteral("small"));
}

TEST_F(PreferencesTest, CorruptFileStartsEmptyAndIsKeptAside) {
  Folders::ensure(Folders::appData());
  QFile file(Folders::appData() + QStringLiteral("/preferences.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"user_app_role\": \"teach");
  file.close();

  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("user_app_role")));
  const QStringList aside = QDir(Folders::appData()).entryList({QStringLiteral("preferences.json.corrupt-*")});
  ASSERT_EQ(aside.size(), 1);
  Preferences::setString(QStringLiteral("k"), QStringLiteral("v"));
  ASSERT_TRUE(Preferences::flush());
  Preferences::resetForTesting();
  EXPECT_EQ(Preferences::getString(QStringLiteral("k")), QStringLiteral("v"));
}

// How long the load takes is the preferences benchmark's figure, not a check.
TEST_F(PreferencesTest, TenThousandKeysSurviveARestart) {
  for (int i = 0; i < 10000; ++i)
    Preferences::setString(QStringLiteral("key_%1").arg(i), QStringLiteral("value %1").arg(i));
  ASSERT_TRUE(Preferences::flush());
  Preferences::resetForTesting();
  EXPECT_EQ(Preferences::getString(QStringLiteral("key_9999")), QStringLiteral("value 9999"));
  EXPECT_EQ(Preferences::keys(QStringLiteral("key_")).size(), 10000);
}

// A child process writes in a tight loop and is killed mid-way: the file it leaves must parse
// and keep the keys written before the loop.
TEST_F(PreferencesTest, KilledWriterNeverLosesEarlierKeys) {
  if (qEnvironmentVariableIsSet("TARNAVELO_PREFS_WRITER")) {
    Preferences::resetForTesting();
    Folders::setRootForTesting(qEnvironmentVariable("TARNAVELO_PREFS_WRITER"));
    Preferences::setString(QStringLiteral("earlier"), QStringLiteral("kept"));
    Preferences::flush();
    for (qint64 i = 0;; ++i) {
      Preferences::setInt(QStringLiteral("counter"), i);
      Preferences::setString(QStringLiteral("filler_%1").arg(i % 500), QString(200, QLatin1Char('z')));
      Preferences::flush();
      looping_child::reportStep(i);
    }
  }
  // Killed after its first write, after a few, and once the file has grown.
  const int killedAfter[] = {0, 9, 120};
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(looping_child::killAfterStep(QStringLiteral("PreferencesTest.KilledWriterNeverLosesEarlierKeys"),
                                             "TARNAVELO_PREFS_WRITER", root_->path(), killedAfter[round]));

    Preferences::resetForTesting();
    EXPECT_EQ(Preferences::getString(QStringLiteral("earlier")), QStringLiteral("kept")) << "round " << round;
    EXPECT_TRUE(Preferences::getInt(QStringLiteral("counter")).has_value());
  }
}
