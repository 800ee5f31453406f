#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "platform/core/folders.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "support/file_faults.h"
#include "support/json_mutations.h"
#include "support/test_root.h"

namespace {

QString prefsPath() { return Folders::ensure(Folders::appData()) + QStringLiteral("/preferences.json"); }

void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList asideFiles() {
  return QDir(Folders::appData()).entryList({QStringLiteral("preferences.json.corrupt-*")}, QDir::Files);
}

// The name the store gives the side file of a key.
std::string sideNameOf(const char *key) {
  return QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().toStdString() + ".txt";
}

}  // namespace

class PreferencesFaultsTest : public PlatformTest {
 protected:
  void SetUp() override {
    Preferences::resetForTesting();
    logging::setSinkForTesting([this](const QString &line) { lines_ << line; });
  }
  void TearDown() override { Preferences::setNoticeHandler({}); }
  void listen() {
    Preferences::setNoticeHandler([this](const QString &message) { told_ << message; });
  }

  QStringList lines_;
  QStringList told_;
};

// A value of the wrong shape where the store expects its large-value marker (which hung the
// theme and skipped the rest of start-up) reads as absent with one line; a marker never reads
// a file the store did not name for that key, in its folder or outside it.
TEST_F(PreferencesFaultsTest, WrongShapedValuesReadAsAbsentWithOneLineEach) {
  writeFile(Folders::appData() + QStringLiteral("/outside.txt"), "outside the store");
  writeFile(Folders::appData() + QStringLiteral("/preferences.side/") + QString::fromStdString(sideNameOf("x")),
            "the side file of x");
  Json stored = {{"theme_mode", {{"$sideFile", 5}}},
                 {"user_app_role", {{"$sideFile", {"x"}}}},
                 {"nulled", {{"$sideFile", nullptr}}},
                 {"escape", {{"$sideFile", "../outside.txt"}}},
                 {"absolute", {{"$sideFile", json::toStd(Folders::appData() + QStringLiteral("/outside.txt"))}}},
                 {"borrowed", {{"$sideFile", sideNameOf("x")}}},
                 {"extra", {{"$sideFile", sideNameOf("extra")}, {"more", 1}}},
                 {"missing_side", {{"$sideFile", sideNameOf("missing_side")}}},
                 {"count", "seven"},
                 {"huge", 18446744073709551615ULL},
                 {"list", {"a", 1}},
                 {"flag", "yes"}};
  writeFile(prefsPath(), json::dump(stored));

  const QStringList textKeys = {"theme_mode", "user_app_role", "nulled", "escape",
                                "absolute",   "borrowed",      "extra",  "missing_side"};
  for (int pass = 0; pass < 2; ++pass) {
    for (const QString &key : textKeys) {
      EXPECT_FALSE(Preferences::getString(key).has_value()) << key.toStdString();
      EXPECT_EQ(Preferences::getString(key, QStringLiteral("fallback")), QStringLiteral("fallback"));
    }
    EXPECT_FALSE(Preferences::getInt(QStringLiteral("count")).has_value());
    EXPECT_FALSE(Preferences::getInt(QStringLiteral("huge")).has_value());
    EXPECT_FALSE(Preferences::getStringList(QStringLiteral("list")).has_value());
    EXPECT_FALSE(Preferences::getBool(QStringLiteral("flag")).has_value());
  }
  EXPECT_EQ(lines_.size(), textKeys.size() + 4) << lines_.join('\n').toStdString();  // once per key
  for (const QString &line : lines_)
    EXPECT_TRUE(line.startsWith(QStringLiteral("Preferences.read error: "))) << line.toStdString();

  // The store's own large values still work, and writing over a foreign marker replaces it.
  const QString big(40000, QChar(0x0639));
  Preferences::setString(QStringLiteral("theme_mode"), big);
  ASSERT_TRUE(Preferences::flush());
  Preferences::resetForTesting();
  EXPECT_EQ(Preferences::getString(QStringLiteral("theme_mode")), big);
  EXPECT_EQ(readFile(Folders::appData() + QStringLiteral("/outside.txt")), "outside the store");
}

// A file that cannot be parsed, however it is damaged, is kept aside byte for byte; the app
// starts on defaults and the user hears of it, also when the handler comes after the load.
TEST_F(PreferencesFaultsTest, DamagedFilesAreKeptAsideAndTheUserIsTold) {
  const QList<QByteArray> damaged = {"",
                                     "{\"user_app_role\": \"teach",
                                     "[1, 2]",
                                     "\"text\"",
                                     "{\"a\": \"\xff\xfe\"}",
                                     QByteArray(1000000, '[') + QByteArray(1000000, ']'),
                                     "{\"a\": " + QByteArray(300000, '{')};
  for (const QByteArray &bytes : damaged) {
    const std::string name = bytes.left(20).toStdString();
    Preferences::resetForTesting();
    for (const QString &aside : asideFiles()) QFile::remove(Folders::appData() + '/' + aside);
    told_.clear();
    writeFile(prefsPath(), bytes);

    EXPECT_FALSE(Preferences::containsKey(QStringLiteral("user_app_role"))) << name;
    listen();
    ASSERT_EQ(asideFiles().size(), 1) << name;
    EXPECT_EQ(readFile(Folders::appData() + '/' + asideFiles().first()), bytes) << name;
    ASSERT_EQ(told_.size(), 1) << name;
    EXPECT_TRUE(told_[0].contains(asideFiles().first())) << name;

    Preferences::setString(QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_TRUE(Preferences::flush()) << name;
    Preferences::resetForTesting();
    EXPECT_EQ(Preferences::getString(QStringLiteral("k")), QStringLiteral("v")) << name;
  }
}

// A file that cannot even be opened may hold the user's settings: it is never written over.
TEST_F(PreferencesFaultsTest, AnUnreadableFileIsNeverWrittenOver) {
  if (!file_faults::runWithoutRootFileRights()) return;
  const QByteArray original = json::dump(Json{{"user_app_role", "teacher"}});
  writeFile(prefsPath(), original);
  {
    QFile(prefsPath()).setPermissions(QFileDevice::Permissions());
    listen();
    EXPECT_FALSE(Preferences::getString(QStringLiteral("user_app_role")).has_value());
    Preferences::setString(QStringLiteral("user_app_role"), QStringLiteral("student"));
    EXPECT_FALSE(Preferences::flush());
    EXPECT_EQ(Preferences::getString(QStringLiteral("user_app_role")), QStringLiteral("student"));  // this session
    EXPECT_EQ(told_.size(), 1);
    QFile(prefsPath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  EXPECT_EQ(readFile(prefsPath()), original);
}

// A read-only file or folder, or a full disk: the save fails and says so once, every change
// stays in memory, the file on disk stays whole, and the next save after the fault succeeds.
TEST_F(PreferencesFaultsTest, FailedSavesKeepChangesAndTellTheUserOnce) {
  if (!file_faults::runWithoutRootFileRights()) return;
  enum class Fault { readOnlyFile, readOnlyFolder, diskFull };
  for (Fault fault : {Fault::readOnlyFile, Fault::readOnlyFolder, Fault::diskFull}) {
    const int name = static_cast<int>(fault);
    Preferences::resetForTesting();
    told_.clear();
    Preferences::setString(QStringLiteral("kept"), QStringLiteral("before"));
    ASSERT_TRUE(Preferences::flush());
    const QByteArray before = readFile(prefsPath());
    listen();
    {
      std::unique_ptr<file_faults::ReadOnly> readOnly;
      std::unique_ptr<file_faults::DiskFull> full;
      if (fault == Fault::readOnlyFile) readOnly = std::make_unique<file_faults::ReadOnly>(prefsPath());
      if (fault == Fault::readOnlyFolder) readOnly = std::make_unique<file_faults::ReadOnly>(Folders::appData());
      if (fault == Fault::diskFull) full = std::make_unique<file_faults::DiskFull>(before.size() + 16);

      Preferences::setString(QStringLiteral("kept"), QStringLiteral("after"));
      Preferences::setString(QStringLiteral("large"), QString(50000, QLatin1Char('L')));
      EXPECT_FALSE(Preferences::flush()) << name;
      Preferences::setBool(QStringLiteral("second"), true);
      EXPECT_FALSE(Preferences::flush()) << name;
      EXPECT_EQ(Preferences::getString(QStringLiteral("kept")), QStringLiteral("after")) << name;
      EXPECT_EQ(readFile(prefsPath()), before) << name;
      EXPECT_EQ(told_.size(), 1) << name;
    }
    EXPECT_TRUE(Preferences::flush()) << name;
    Preferences::resetForTesting();
    EXPECT_EQ(Preferences::getString(QStringLiteral("kept")), QStringLiteral("after")) << name;
    EXPECT_EQ(Preferences::getString(QStringLiteral("large"))->size(), 50000) << name;
    EXPECT_EQ(Preferences::getBool(QStringLiteral("second")), true) << name;
  }
}

// Damaged copies of a preference file: each is read or kept aside with a reason, and no read
// of any key of any kind fails.
TEST_F(PreferencesFaultsTest, DamagedFilesNeverStopAReader) {
  const Json document = {{"user_app_role", "teacher"},
                         {"theme_mode", "dark"},
                         {"last_main_tab_teacher", 2},
                         {"zoom", 1.25},
                         {"desktop_sidebar_collapsed", true},
                         {"favorites", {"p1", "p2"}},
                         {"feed_cache", {{"$sideFile", sideNameOf("feed_cache")}}},
                         {"vespra_downloads_list", {"{\"id\": \"p1\", \"localPath\": \"/tmp/x.pdf\"}"}}};
  int refused = 0;
  for (const QByteArray &bytes : json_mutations::of(json::dump(document), 77, 2400)) {
    Preferences::resetForTesting();
    lines_.clear();
    writeFile(prefsPath(), bytes);
    for (const QString &key : Preferences::keys() + QStringList{"user_app_role", "feed_cache", "favorites"}) {
      Preferences::getString(key);
      Preferences::getBool(key);
      Preferences::getInt(key);
      Preferences::getDouble(key);
      Preferences::getStringList(key);
    }
    if (!asideFiles().isEmpty()) {
      ++refused;
      ASSERT_FALSE(lines_.filter(QStringLiteral("Preferences.load error: ")).isEmpty())
          << bytes.left(200).toStdString();
      for (const QString &aside : asideFiles()) QFile::remove(Folders::appData() + '/' + aside);
    }
  }
  EXPECT_GT(refused, 0);
}
