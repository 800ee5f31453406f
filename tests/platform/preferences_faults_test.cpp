#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "platform/core/folders.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/clock.h"
#include "support/file_faults.h"
#include "support/json_mutations.h"
#include "support/test_root.h"
#include "support/waits.h"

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
std::string sideNameOf(const QByteArray &key) {
  return QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().toStdString() + ".txt";
}

QString sideFileOf(const QString &key) {
  return Folders::appData() + QStringLiteral("/preferences.side/") + QString::fromStdString(sideNameOf(key.toUtf8()));
}

// Every file of the store's folders, hidden ones too: a temporary file left behind shows here.
QStringList filesOfTheStore() {
  QStringList files = QDir(Folders::appData()).entryList(QDir::Files | QDir::Hidden);
  for (const QString &side :
       QDir(Folders::appData() + QStringLiteral("/preferences.side")).entryList(QDir::Files | QDir::Hidden))
    files << QStringLiteral("preferences.side/") + side;
  return files;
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
      ASSERT_EQ(told_.size(), 1) << name;
      // The cause as it is: a file that may not be written, or a write refused (here by a limit
      // on file size, which is no full disk).
      EXPECT_TRUE(told_[0].startsWith(fault == Fault::diskFull
                                          ? QStringLiteral(u"تعذر حفظ الإعدادات على القرص، فلم تُحفظ تغييراتك")
                                          : QStringLiteral(u"لا يُسمح بالكتابة في ملف الإعدادات أو في مجلده")))
          << name << told_[0].toStdString();
    }
    EXPECT_TRUE(Preferences::flush()) << name;
    Preferences::resetForTesting();
    EXPECT_EQ(Preferences::getString(QStringLiteral("kept")), QStringLiteral("after")) << name;
    EXPECT_EQ(Preferences::getString(QStringLiteral("large"))->size(), 50000) << name;
    EXPECT_EQ(Preferences::getBool(QStringLiteral("second")), true) << name;
  }
}

// On a real disk that fills up: a change to a value in the file and to one in a side file leaves
// both files byte for byte as they were and nothing half-written; the user reads once that the
// disk is full and since when changes wait, and every change stays in memory. With room again
// the retry writes them, with no other change to start it, and the user reads that they are saved.
TEST_F(PreferencesFaultsTest, OnAFullDiskChangesWaitInMemoryUntilThereIsRoom) {
  file_faults::SmallDisk disk(2 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  Folders::setRootForTesting(disk.path() + QStringLiteral("/root"));
  Clock::setTimeScaleForTesting(0.01);  // the retries' pauses
  Preferences::resetForTesting();
  const QString ledger = QStringLiteral("teacher_groups_ledger_v1");
  Preferences::setString(QStringLiteral("user_app_role"), QStringLiteral("teacher"));
  Preferences::setString(ledger, QString(40000, QChar(0x0639)));
  ASSERT_TRUE(Preferences::flush());
  const QByteArray fileBefore = readFile(prefsPath());
  const QByteArray sideBefore = readFile(sideFileOf(ledger));
  ASSERT_FALSE(sideBefore.isEmpty());
  const QStringList files = filesOfTheStore();
  listen();
  QStringList saved;
  Preferences::setResolvedHandler([&saved](const QString &message) { saved << message; });

  disk.fill();
  Preferences::setString(QStringLiteral("user_app_role"), QStringLiteral("student"));
  Preferences::setString(ledger, QString(45000, QChar(0x0645)));
  EXPECT_FALSE(Preferences::flush());
  Preferences::setBool(QStringLiteral("has_completed_onboarding"), true);
  Preferences::setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
  EXPECT_FALSE(Preferences::flush());  // the next write tries again
  EXPECT_EQ(readFile(prefsPath()), fileBefore);
  EXPECT_EQ(readFile(sideFileOf(ledger)), sideBefore);
  EXPECT_EQ(filesOfTheStore(), files);
  ASSERT_EQ(told_.size(), 1) << told_.join('\n').toStdString();
  EXPECT_TRUE(told_[0].startsWith(QStringLiteral(u"القرص ممتلئ، فلم تُحفظ تغييراتك منذ الساعة ")))
      << told_[0].toStdString();
  EXPECT_TRUE(told_[0].endsWith(QStringLiteral(u"ويُعاد حفظها تلقائياً حين تتوفر مساحة عليه.")));
  EXPECT_EQ(Preferences::getString(QStringLiteral("user_app_role")), QStringLiteral("student"));
  EXPECT_EQ(Preferences::getString(ledger), QString(45000, QChar(0x0645)));
  EXPECT_TRUE(saved.isEmpty());

  disk.makeRoom();
  ASSERT_TRUE(eventually([&] { return !saved.isEmpty(); }));
  EXPECT_EQ(saved, QStringList{QStringLiteral(u"حُفظت الآن كل تغييراتك التي لم تكن قد حُفظت على القرص.")});
  EXPECT_EQ(told_.size(), 1);
  Preferences::resetForTesting();  // a restart reads what the retry wrote
  EXPECT_EQ(Preferences::getString(QStringLiteral("user_app_role")), QStringLiteral("student"));
  EXPECT_EQ(Preferences::getString(ledger), QString(45000, QChar(0x0645)));
  EXPECT_EQ(Preferences::getBool(QStringLiteral("has_completed_onboarding")), true);
  EXPECT_EQ(Preferences::getString(QStringLiteral("theme_mode")), QStringLiteral("dark"));

  Preferences::resetForTesting();
  Folders::setRootForTesting(root_->path());
}

// A start on a full disk that has room again before its window can tell anything: the failure
// is over by then, so the window shows neither it nor its end, and the change is on the disk.
TEST_F(PreferencesFaultsTest, AFullDiskOverBeforeItCouldBeToldIsNotShown) {
  file_faults::SmallDisk disk(2 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  Folders::setRootForTesting(disk.path() + QStringLiteral("/root"));
  Preferences::resetForTesting();  // no window listens yet
  Preferences::setString(QStringLiteral("user_app_role"), QStringLiteral("teacher"));
  ASSERT_TRUE(Preferences::flush());

  disk.fill();
  Preferences::setString(QStringLiteral("user_app_role"), QStringLiteral("student"));
  EXPECT_FALSE(Preferences::flush());
  disk.makeRoom();
  EXPECT_TRUE(Preferences::flush());
  QStringList saved;
  Preferences::setResolvedHandler([&saved](const QString &message) { saved << message; });
  listen();
  EXPECT_TRUE(told_.isEmpty()) << told_.join('\n').toStdString();
  EXPECT_TRUE(saved.isEmpty()) << saved.join('\n').toStdString();

  // Told once a window listens, a failure is told, and so is its end.
  disk.fill();
  Preferences::setString(QStringLiteral("user_app_role"), QStringLiteral("parent"));
  EXPECT_FALSE(Preferences::flush());
  disk.makeRoom();
  EXPECT_TRUE(Preferences::flush());
  EXPECT_EQ(told_.size(), 1);
  EXPECT_EQ(saved.size(), 1);
  Preferences::resetForTesting();
  EXPECT_EQ(Preferences::getString(QStringLiteral("user_app_role")), QStringLiteral("parent"));
  Folders::setRootForTesting(root_->path());
}

// A file that is the store's object but for some bytes keeps every entry it can read; only the
// damaged value goes aside, byte for byte as it stood in the file, a value whose only damage is a
// bad byte still reads (with U+FFFD in its place), the whole file is kept as a copy, and the user
// is told once. The file written back is clean: the next start reads it without a word.
TEST_F(PreferencesFaultsTest, OneDamagedValueCostsThatValueAlone) {
  const QByteArray ledger = R"("[{\"name\":\"Ahmed\"},{\"name\":\"Mona\"}]")";
  const QByteArray good = R"({"a_first":"kept","ledger":)" + ledger +
                          R"(,"onboarding":true,"user_app_role":"teacher","zz_last":["x","y"]})";
  const auto damaged = [&](const QByteArray &from, const QByteArray &to) {
    QByteArray bytes = good;
    return bytes.replace(from, to);
  };
  const QByteArray badLedger = QByteArray(ledger).replace("Mona", "M\xFFna");
  struct Case {
    const char *name;
    QByteArray file;
    QStringList lost;      // keys whose value does not read
    QString asideKey;      // where the damaged value went ("" for none)
    QByteArray asideText;  // its bytes there
    QString ledgerReads;   // what "ledger" reads
  };
  const QString ledgerText = QStringLiteral(R"([{"name":"Ahmed"},{"name":"Mona"}])");
  const Case cases[] = {
      {"a bad byte in a student's name",
       damaged(ledger, badLedger),
       {},
       "ledger.unreadable",
       badLedger,
       QStringLiteral(u"[{\"name\":\"Ahmed\"},{\"name\":\"M\uFFFDna\"}]")},
      {"a bad byte in a key",
       damaged("user_app_role", "user_app_r\xFFle"),
       {"user_app_role"},
       QStringLiteral(u"user_app_r\uFFFDle.unreadable"),
       "\"teacher\"",
       ledgerText},
      {"a damaged value", damaged("true", "trXe"), {"onboarding"}, "onboarding.unreadable", "trXe", ledgerText},
      {"cut short in a value",
       good.left(good.indexOf("teacher") + 3),
       {"user_app_role", "zz_last"},
       "user_app_role.unreadable",
       "\"tea",
       ledgerText},
      {"cut short after an entry",
       good.left(good.indexOf("\"onboarding\"")),
       {"onboarding", "user_app_role", "zz_last"},
       "",
       "",
       ledgerText},
  };
  for (const Case &c : cases) {
    Preferences::resetForTesting();
    for (const QString &aside : asideFiles()) QFile::remove(Folders::appData() + '/' + aside);
    QDir(Folders::appData() + QStringLiteral("/preferences.side")).removeRecursively();
    told_.clear();
    writeFile(prefsPath(), c.file);
    listen();

    EXPECT_EQ(Preferences::getString(QStringLiteral("a_first")), QStringLiteral("kept")) << c.name;
    EXPECT_EQ(Preferences::getString(QStringLiteral("ledger")), c.ledgerReads) << c.name;
    for (const char *key : {"onboarding", "user_app_role", "zz_last"})
      EXPECT_EQ(Preferences::containsKey(QString::fromLatin1(key)), !c.lost.contains(QString::fromLatin1(key)))
          << c.name << " " << key;
    if (!c.lost.contains(QStringLiteral("zz_last")))
      EXPECT_EQ(Preferences::getStringList(QStringLiteral("zz_last")), (QStringList{"x", "y"})) << c.name;
    EXPECT_EQ(Preferences::keys().filter(QStringLiteral(".unreadable")),
              c.asideKey.isEmpty() ? QStringList() : QStringList{c.asideKey})
        << c.name;
    ASSERT_EQ(asideFiles().size(), 1) << c.name;
    EXPECT_EQ(readFile(Folders::appData() + '/' + asideFiles().first()), c.file) << c.name;
    ASSERT_EQ(told_.size(), 1) << c.name;
    EXPECT_TRUE(told_[0].startsWith(QStringLiteral(u"كان ملف الإعدادات تالفاً في بعض مواضعه"))) << c.name;
    EXPECT_TRUE(told_[0].contains(asideFiles().first())) << c.name;

    ASSERT_TRUE(Preferences::flush()) << c.name;
    EXPECT_TRUE(json::parse(readFile(prefsPath())).has_value()) << c.name;
    if (!c.asideKey.isEmpty()) EXPECT_EQ(readFile(sideFileOf(c.asideKey)), c.asideText) << c.name;
    Preferences::resetForTesting();
    told_.clear();
    listen();
    EXPECT_EQ(Preferences::getString(QStringLiteral("ledger")), c.ledgerReads) << c.name;
    EXPECT_EQ(Preferences::keys().filter(QStringLiteral(".unreadable")).size(), c.asideKey.isEmpty() ? 0 : 1) << c.name;
    EXPECT_TRUE(told_.isEmpty()) << c.name;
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
