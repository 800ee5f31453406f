/*
 * Drives the settings store through its public calls and checks what reaches the disk. The usual
 * path is to set values, call flush to write them, call resetForTesting to stand for a restart,
 * and read the values back, so that the reads depend on the files and not on memory. Where the
 * form on disk matters, the tests read or write preferences.json and the folder preferences.side
 * directly. The last test also runs itself as a child process, which is killed while it saves.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/core/folders.h"
#include "platform/core/json.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "support/looping_child.h"
#include "support/test_root.h"

// The name of this fixture is part of the test name passed to looping_child::killAfterStep at the
// end, so renaming it means changing that string too.
class PreferencesTest : public PlatformTest {};

TEST_F(PreferencesTest, EveryKindSurvivesARestart) {
  Preferences::setString(QStringLiteral("s"), QStringLiteral("نص عربي"));
  Preferences::setBool(QStringLiteral("b"), true);
  // This is 2^53 + 1, the first whole number a double cannot hold. A store that passed integers
  // through a double would give back 9007199254740992.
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
  // 2.5 is a number but not a whole one, and it must read as absent rather than be cut to 2.
  EXPECT_FALSE(Preferences::getInt(QStringLiteral("d")).has_value());
  EXPECT_EQ(Preferences::getString(QStringLiteral("missing"), QStringLiteral("fb")), QStringLiteral("fb"));
}

TEST_F(PreferencesTest, KeysByPrefixAndRemoval) {
  Preferences::setInt(QStringLiteral("game_stars_p4_u1"), 3);
  Preferences::setInt(QStringLiteral("game_stars_p4_u2"), 1);
  Preferences::setInt(QStringLiteral("theme_mode"), 0);
  QStringList keys = Preferences::keys(QStringLiteral("game_stars_"));
  // Sorted so that the comparison does not rest on the order in which the store lists its keys.
  keys.sort();
  EXPECT_EQ(keys, (QStringList{QStringLiteral("game_stars_p4_u1"), QStringLiteral("game_stars_p4_u2")}));
  Preferences::remove(QStringLiteral("game_stars_p4_u1"));
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("game_stars_p4_u1")));
  // One prefixed key and theme_mode are still stored here, so the empty list shows that clear
  // drops them whatever their prefix.
  Preferences::clear();
  EXPECT_TRUE(Preferences::keys().isEmpty());
}

TEST_F(PreferencesTest, BurstOfWritesCoalescesAndLastValueWins) {
  // Only the difference counts, so writes made before the loop do not disturb the limit.
  const int before = Preferences::fileWritesForTesting();
  for (int i = 0; i < 1000; ++i) {
    Preferences::setInt(QStringLiteral("page"), i);
    Preferences::setString(QStringLiteral("stroke"), QString::number(i));
  }
  // Lets work that is already queued run before the writes are counted. No flush is called in this
  // test, yet the last values must still read back after the reset.
  QCoreApplication::processEvents();
  // The loop makes 2000 set calls, and they may cost two file writes at most.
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
  // The value alone is 100000 characters, so a main file under 1000 bytes cannot contain it.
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

// A text given as UTF-8 is stored exactly as the same text given decoded: the same files, the
// same choice of a side file (by its length in UTF-16), damaged bytes read as the replacement.
TEST_F(PreferencesTest, ATextGivenAsUtf8IsStoredAsTheDecodedText) {
  // Saves, then returns the text of the main file followed by the name and text of each side file.
  // entryList sorts by name by default, so two results can be compared directly. The checks are
  // EXPECT because ASSERT returns without a value, which a lambda returning a list cannot do.
  const auto files = [] {
    EXPECT_TRUE(Preferences::flush());
    QStringList out;
    QFile main(Preferences::filePath());
    EXPECT_TRUE(main.open(QIODevice::ReadOnly));
    out << QString::fromUtf8(main.readAll());
    const QDir side(Folders::appData() + QStringLiteral("/preferences.side"));
    for (const QString &name : side.entryList(QDir::Files)) {
      QFile file(side.filePath(name));
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      out << name << QString::fromUtf8(file.readAll());
    }
    return out;
  };
  // The sizes separate the ways of measuring a text. 20000 Arabic letters are 20000 UTF-16 units
  // but 40000 bytes, while 16384 emoji are 32768 units and 65536 bytes. The last case ends in a
  // lone 0xC3, the start of a two-byte character that never finishes.
  const struct {
    const char *name;
    QByteArray utf8;
  } cases[] = {
      {"short Arabic", QStringLiteral(u"نص عربي").toUtf8()},
      {"Arabic letters under the threshold in UTF-16, over it in bytes", QString(20000, QChar(0x0639)).toUtf8()},
      {"letters over the threshold", QByteArray(40000, 'x')},
      {"pairs of UTF-16 units over the threshold",
       QString::fromUcs4(std::u32string(16384, U'😀').data(), 16384).toUtf8()},
      {"damaged bytes, short", QByteArray("a\xff b")},
      {"damaged bytes, long", QByteArray(40000, 'x') + QByteArray("\xc3")},
  };
  for (const auto &c : cases) {
    // Both ways of writing use the same key, since the key appears in the main file and decides
    // the name of the side file.
    const QString key = QStringLiteral("text");
    Preferences::clear();
    Preferences::setString(key, QString::fromUtf8(c.utf8));
    const QStringList asText = files();
    // Without this second clear, files left by setString could make the comparison hold by
    // themselves.
    Preferences::clear();
    Preferences::setUtf8(key, c.utf8);
    // Decoding and encoding again gives the expected bytes: in "a\xff b" the bad byte becomes the
    // three bytes of U+FFFD. The read is made here before the reset and again after it.
    EXPECT_EQ(Preferences::getUtf8(key), QString::fromUtf8(c.utf8).toUtf8()) << c.name;
    EXPECT_EQ(files(), asText) << c.name;
    Preferences::resetForTesting();
    EXPECT_EQ(Preferences::getUtf8(key), QString::fromUtf8(c.utf8).toUtf8()) << c.name;
    EXPECT_EQ(Preferences::getString(key), QString::fromUtf8(c.utf8)) << c.name;
  }
  // A side file damaged on the disk reads as its decoded text.
  Preferences::setUtf8(QStringLiteral("text"), QByteArray(40000, 'y'));
  ASSERT_TRUE(Preferences::flush());
  const QDir side(Folders::appData() + QStringLiteral("/preferences.side"));
  ASSERT_EQ(side.entryList(QDir::Files).size(), 1);
  QFile file(side.filePath(side.entryList(QDir::Files).first()));
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("\xff");
  // Closing writes out the buffered byte, and the reset then makes the store go back to the disk,
  // where the side file now has 40001 bytes.
  file.close();
  Preferences::resetForTesting();
  EXPECT_EQ(Preferences::getUtf8(QStringLiteral("text")), QByteArray(40000, 'y') + QStringLiteral(u"\ufffd").toUtf8());
}

// Another save of the file (any change at start) writes every value the app did not change as it
// stood, not as a parse would write it again: 99999999999999999999 is not made 1e+20.
TEST_F(PreferencesTest, NumbersTheAppDidNotChangeAreWrittenBackAsTheyStood) {
  Folders::ensure(Folders::appData());
  const QString path = Folders::appData() + QStringLiteral("/preferences.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // These spellings would change if parsed and printed again: 1.50 would lose its zero, 2e1 its
  // exponent, and the twenty-digit numbers exceed 64 bits.
  file.write(R"({"big": 99999999999999999999, "fee": 1.50, "marks": [1.0, 2e1],
                 "count": 99999999999999999999, "rate": 2.50, "name": "Omar"})");
  file.close();
  const auto saved = [&] {
    EXPECT_TRUE(Preferences::flush());
    QFile again(path);
    EXPECT_TRUE(again.open(QIODevice::ReadOnly));
    const QByteArray text = again.readAll();
    EXPECT_TRUE(json::parse(text).has_value()) << text.toStdString();
    return text;
  };

  // One key is new and one replaces 2.50; the other entries must keep their original text.
  Preferences::setString(QStringLiteral("other"), QStringLiteral("x"));
  Preferences::setDouble(QStringLiteral("rate"), 3.25);
  QByteArray text = saved();
  for (const char *kept : {R"("big":99999999999999999999)", R"("fee":1.50)", R"("marks":[1.0, 2e1])", R"("rate":3.25)",
                           R"("name":"Omar")", R"("other":"x")"})
    EXPECT_TRUE(text.contains(kept)) << kept << " in " << text.toStdString();

  // A value kept aside keeps its text too, in the file and after a restart.
  EXPECT_FALSE(preference_aside::readWholeNumber({QStringLiteral("count"), QStringLiteral("Test"), QString()}));
  // The number is too large for a 64-bit integer, so the failed read has moved it from "count" to
  // "count.unreadable".
  text = saved();
  EXPECT_TRUE(text.contains(R"("count.unreadable":99999999999999999999)")) << text.toStdString();
  EXPECT_FALSE(text.contains(R"("count":)"));
  Preferences::resetForTesting();
  EXPECT_EQ(Preferences::storedJson(QStringLiteral("count.unreadable")), QByteArray("99999999999999999999"));
  EXPECT_FALSE(Preferences::holdsSameValue(QStringLiteral("count.unreadable"), QStringLiteral("fee")));

  // A value the app changes is written as the app wrote it.
  Preferences::setDouble(QStringLiteral("fee"), 1.5);
  Preferences::remove(QStringLiteral("big"));
  text = saved();
  // The comma matters: without it the search would also match the old text 1.50. It relies on
  // another entry following "fee".
  EXPECT_TRUE(text.contains(R"("fee":1.5,)")) << text.toStdString();
  EXPECT_FALSE(text.contains(R"("big":)")) << "the removed value is gone";
}

TEST_F(PreferencesTest, CorruptFileStartsEmptyAndIsKeptAside) {
  Folders::ensure(Folders::appData());
  QFile file(Folders::appData() + QStringLiteral("/preferences.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"user_app_role\": \"teach");
  file.close();

  // This query comes before the folder is listed because it is the only store call in between that
  // can bring about the side copy.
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
  // The count shows that no key was lost, which reading the last one alone would not.
  EXPECT_EQ(Preferences::keys(QStringLiteral("key_")).size(), 10000);
}

// A child process writes in a tight loop and is killed mid-way: the file it leaves must parse
// and keep the keys written before the loop.
TEST_F(PreferencesTest, KilledWriterNeverLosesEarlierKeys) {
  // The same test body plays two roles. When the variable is set this is the child, and its value
  // is the parent's root folder, where the child must write for the parent to see the result.
  if (qEnvironmentVariableIsSet("TARNAVELO_PREFS_WRITER")) {
    Preferences::resetForTesting();
    Folders::setRootForTesting(qEnvironmentVariable("TARNAVELO_PREFS_WRITER"));
    Preferences::setString(QStringLiteral("earlier"), QStringLiteral("kept"));
    // Saved before the loop starts, so every later kill happens with this key already written.
    Preferences::flush();
    // The loop has no exit and ends only when the process is killed. The remainder limits the
    // fillers to 500 keys, so the file grows at first and then levels off.
    for (qint64 i = 0;; ++i) {
      Preferences::setInt(QStringLiteral("counter"), i);
      Preferences::setString(QStringLiteral("filler_%1").arg(i % 500), QString(200, QLatin1Char('z')));
      Preferences::flush();
      // Reported after the flush, so step 0 means that one pass of the loop, with its save, has
      // finished.
      looping_child::reportStep(i);
    }
  }
  // Killed after its first write, after a few, and once the file has grown.
  const int killedAfter[] = {0, 9, 120};
  // The rounds share one root folder, so the second and third child start from the file that the
  // previous kill left.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(looping_child::killAfterStep(QStringLiteral("PreferencesTest.KilledWriterNeverLosesEarlierKeys"),
                                             "TARNAVELO_PREFS_WRITER", root_->path(), killedAfter[round]));

    // Drops what the parent read in the previous round, so the checks see the file as this child
    // left it.
    Preferences::resetForTesting();
    EXPECT_EQ(Preferences::getString(QStringLiteral("earlier")), QStringLiteral("kept")) << "round " << round;
    // Only presence is checked, because the child may get past the reported step before it dies
    // and the exact count is unknown.
    EXPECT_TRUE(Preferences::getInt(QStringLiteral("counter")).has_value());
  }
}
