// The built program on a desktop: however its window is closed, the run ends in order, with
// exit code 0 and its files whole; a second start on the same data folder hands over to the
// copy that runs there, and a copy that was killed or does not answer blocks no start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "app_run.h"
#include "support/file_faults.h"
#include "support/other_programs_lock.h"
#include "support/waits.h"
#include "x_server.h"
#include "x_windows.h"

namespace {

const QString kBroughtForward =
    QStringLiteral("a second start on this data folder brought the running window to the front");

// A start on a loaded machine, under the sanitizers, takes far longer than the usual wait.
constexpr int kStartCapMs = 3 * kWaitCapMs;

QJsonObject readSettings(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

QString integrityOf(const QString &path) {
  const QString name = QUuid::createUuid().toString();
  QString verdict;
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (database.open()) {
      QSqlQuery query(QStringLiteral("PRAGMA integrity_check"), database);
      verdict = query.next() ? query.value(0).toString() : query.lastError().text();
    } else {
      verdict = database.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return verdict;
}

class DesktopRun : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!server_->isRunning()) GTEST_SKIP() << server_->skipReason().toStdString();
    windows_ = std::make_unique<XWindows>(server_->display());
    ASSERT_TRUE(windows_->isConnected());
    ASSERT_TRUE(home_.isValid());
  }

  std::unique_ptr<AppRun> start(const QString &home = {}) {
    return std::make_unique<AppRun>(home.isEmpty() ? home_.path() : home, server_->display());
  }

  // Waits until the run shows its window; none when it ended first.
  std::optional<xcb_window_t> windowOf(AppRun &run) {
    std::optional<xcb_window_t> window;
    eventually(
        [&] {
          window = windows_->shownWindowOf(run.pid());
          return window.has_value() || !run.isRunning();
        },
        kStartCapMs);
    return window;
  }

  // Closes the run's window as a window manager does, and waits for the run's end.
  std::string closeAndWait(AppRun &run, xcb_window_t window) {
    windows_->askToClose(window);
    return run.waitForEnd();
  }

  QString dataFile(const QString &name) const { return QDir(AppRun::dataFolder(home_.path())).filePath(name); }

  // What a run that ended in order leaves: its settings whole, the store closed (SQLite folds
  // its journal in and removes it when the last connection closes) and sound, and neither the
  // lock nor the socket of a running copy.
  void expectEndedInOrder() {
    EXPECT_FALSE(readSettings(dataFile(QStringLiteral("preferences.json"))).isEmpty());
    EXPECT_TRUE(QDir(AppRun::dataFolder(home_.path()))
                    .entryList({QStringLiteral("preferences.json.corrupt-*")}, QDir::Files)
                    .isEmpty());
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("cloud.sqlite-wal"))));
    EXPECT_EQ(integrityOf(dataFile(QStringLiteral("cloud.sqlite"))), QStringLiteral("ok"));
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("running.lock"))));
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("running.socket"))));
  }

  static XServer *server_;
  QTemporaryDir home_;
  std::unique_ptr<XWindows> windows_;
};

XServer *DesktopRun::server_ = nullptr;

struct WayToClose {
  const char *name;
  std::function<void(XWindows &, xcb_window_t, AppRun &)> close;
};

TEST_F(DesktopRun, EndsInOrderWithExitCodeZeroHoweverItsWindowIsClosed) {
  const WayToClose ways[] = {
      {"the window manager's close request", [](XWindows &x, xcb_window_t w, AppRun &) { x.askToClose(w); }},
      {"the window destroyed from outside", [](XWindows &x, xcb_window_t w, AppRun &) { x.destroy(w); }},
      {"SIGTERM (the session ends)", [](XWindows &, xcb_window_t, AppRun &run) { run.sendSignal(SIGTERM); }},
      {"SIGHUP (its terminal goes)", [](XWindows &, xcb_window_t, AppRun &run) { run.sendSignal(SIGHUP); }},
      {"SIGINT (Ctrl+C in its terminal)", [](XWindows &, xcb_window_t, AppRun &run) { run.sendSignal(SIGINT); }},
  };
  for (const WayToClose &way : ways) {
    SCOPED_TRACE(way.name);
    QDir(home_.path()).removeRecursively();
    QDir().mkpath(home_.path());
    const auto run = start();
    const std::optional<xcb_window_t> window = windowOf(*run);
    ASSERT_TRUE(window) << run->log().toStdString();
    way.close(*windows_, *window, *run);
    EXPECT_EQ(run->waitForEnd(), "exit code 0") << run->log().toStdString();
    expectEndedInOrder();
  }
}

// A display that goes away under the run (its X server ends) ends the run in order all the
// same: what it wrote is whole, its store closed and its folder given back; the exit code says
// that the run failed rather than a crash.
TEST_F(DesktopRun, ADisplayThatGoesAwayEndsTheRunInOrder) {
  auto display = std::make_unique<XServer>();
  ASSERT_TRUE(display->isRunning()) << display->skipReason().toStdString();
  AppRun run(home_.path(), display->display());
  {
    XWindows windows(display->display());
    ASSERT_TRUE(windows.isConnected());
    eventually([&] { return windows.shownWindowOf(run.pid()).has_value() || !run.isRunning(); }, kStartCapMs);
    ASSERT_TRUE(windows.shownWindowOf(run.pid())) << run.log().toStdString();
  }
  display.reset();
  EXPECT_EQ(run.waitForEnd(), "exit code 1") << run.log().toStdString();
  expectEndedInOrder();
}

TEST_F(DesktopRun, TheNextStartReadsBackWhatTheLastOneWrote) {
  const auto first = start();
  const std::optional<xcb_window_t> window = windowOf(*first);
  ASSERT_TRUE(window) << first->log().toStdString();
  ASSERT_EQ(closeAndWait(*first, *window), "exit code 0") << first->log().toStdString();
  const QJsonObject written = readSettings(dataFile(QStringLiteral("preferences.json")));
  ASSERT_FALSE(written.isEmpty());

  const auto next = start();
  const std::optional<xcb_window_t> nextWindow = windowOf(*next);
  ASSERT_TRUE(nextWindow) << next->log().toStdString();
  EXPECT_EQ(closeAndWait(*next, *nextWindow), "exit code 0") << next->log().toStdString();
  const QJsonObject kept = readSettings(dataFile(QStringLiteral("preferences.json")));
  for (auto entry = written.begin(); entry != written.end(); ++entry)
    EXPECT_EQ(kept.value(entry.key()), entry.value()) << entry.key().toStdString();
  expectEndedInOrder();
}

TEST_F(DesktopRun, ASecondStartBringsTheRunningCopyForwardAndEnds) {
  const auto first = start();
  const std::optional<xcb_window_t> window = windowOf(*first);
  ASSERT_TRUE(window) << first->log().toStdString();

  const auto second = start();
  EXPECT_EQ(second->waitForEnd(), "exit code 0") << second->log().toStdString();
  EXPECT_TRUE(eventually([&] { return first->log().contains(kBroughtForward); })) << first->log().toStdString();
  EXPECT_TRUE(first->isRunning());
  EXPECT_EQ(windows_->shownWindowOf(first->pid()), window);

  EXPECT_EQ(closeAndWait(*first, *window), "exit code 0") << first->log().toStdString();
  expectEndedInOrder();
}

// Two starts in one instant on a home that never held the program: whichever takes the folder
// runs, and the other waits for it to answer, hands over and ends without a word to the user,
// however long the first takes to come up.
TEST_F(DesktopRun, TwoStartsAtOnceOnANewHomeLeaveOneCopyAndNoNotice) {
  const std::unique_ptr<AppRun> runs[] = {start(), start()};
  AppRun *ended = nullptr;
  ASSERT_TRUE(eventually(
      [&] {
        for (const auto &run : runs)
          if (!run->isRunning()) ended = run.get();
        return ended != nullptr;
      },
      kStartCapMs))
      << runs[0]->log().toStdString() << runs[1]->log().toStdString();
  AppRun &running = ended == runs[0].get() ? *runs[1] : *runs[0];
  EXPECT_EQ(ended->waitForEnd(), "exit code 0") << ended->log().toStdString();
  EXPECT_FALSE(ended->log().contains(QStringLiteral("does not answer"))) << ended->log().toStdString();
  const std::optional<xcb_window_t> window = windowOf(running);
  ASSERT_TRUE(window) << running.log().toStdString();
  EXPECT_TRUE(eventually([&] { return running.log().contains(kBroughtForward); })) << running.log().toStdString();

  EXPECT_EQ(closeAndWait(running, *window), "exit code 0") << running.log().toStdString();
  expectEndedInOrder();
}

TEST_F(DesktopRun, ACopyKilledLeavesNothingThatKeepsTheNextStartFromRunning) {
  const auto killed = start();
  ASSERT_TRUE(windowOf(*killed)) << killed->log().toStdString();
  killed->sendSignal(SIGKILL);
  killed->waitForEnd();
  ASSERT_TRUE(QFile::exists(dataFile(QStringLiteral("running.lock"))));  // what it left

  const auto next = start();
  const std::optional<xcb_window_t> window = windowOf(*next);
  ASSERT_TRUE(window) << next->log().toStdString();
  // It answers where the killed copy's socket was: a later start hands over to it.
  const auto later = start();
  EXPECT_EQ(later->waitForEnd(), "exit code 0") << later->log().toStdString();
  EXPECT_TRUE(eventually([&] { return next->log().contains(kBroughtForward); })) << next->log().toStdString();

  EXPECT_EQ(closeAndWait(*next, *window), "exit code 0") << next->log().toStdString();
  expectEndedInOrder();
}

TEST_F(DesktopRun, ASecondStartDoesNotWaitOnACopyThatDoesNotAnswer) {
  const auto stuck = start();
  const std::optional<xcb_window_t> window = windowOf(*stuck);
  ASSERT_TRUE(window) << stuck->log().toStdString();
  stuck->sendSignal(SIGSTOP);

  // The second start tells the user in a window of its own, and ends when it is closed.
  const auto second = start();
  const std::optional<xcb_window_t> notice = windowOf(*second);
  stuck->sendSignal(SIGCONT);
  ASSERT_TRUE(notice) << second->log().toStdString();
  EXPECT_EQ(closeAndWait(*second, *notice), "exit code 0") << second->log().toStdString();
  EXPECT_TRUE(second->log().contains(QStringLiteral("does not answer"))) << second->log().toStdString();

  EXPECT_TRUE(stuck->isRunning());
  EXPECT_EQ(closeAndWait(*stuck, *window), "exit code 0") << stuck->log().toStdString();
  expectEndedInOrder();
}

TEST_F(DesktopRun, ADataFolderThatCannotHoldTheLockStillKeepsOneCopyRunning) {
  file_faults::SmallDisk disk(256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  const QString home = QDir(disk.path()).filePath(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(AppRun::dataFolder(home)));
  disk.fill();

  const auto first = start(home);
  ASSERT_TRUE(windowOf(*first)) << first->log().toStdString();
  EXPECT_TRUE(first->log().contains(QStringLiteral("lock file cannot be made"))) << first->log().toStdString();
  const auto second = start(home);
  EXPECT_EQ(second->waitForEnd(), "exit code 0") << second->log().toStdString();
  EXPECT_TRUE(eventually([&] { return first->log().contains(kBroughtForward); })) << first->log().toStdString();
  first->sendSignal(SIGTERM);
  EXPECT_EQ(first->waitForEnd(), "exit code 0") << first->log().toStdString();
}

// A store another program holds locked does not hold the window back for the lock's time-out
// and then give up on the store: the window comes while the lock is held, the store opened as it
// can be read, and the run ends in order once the lock is let go.
TEST_F(DesktopRun, AStoreLockedByAnotherProgramStillGivesTheWindowAndItsData) {
  {
    const auto first = start();
    const std::optional<xcb_window_t> window = windowOf(*first);
    ASSERT_TRUE(window) << first->log().toStdString();
    ASSERT_EQ(closeAndWait(*first, *window), "exit code 0") << first->log().toStdString();
  }
  OtherProgramsLock other(dataFile(QStringLiteral("cloud.sqlite")), false);
  ASSERT_TRUE(other.held());
  const auto run = start();
  const std::optional<xcb_window_t> window = windowOf(*run);
  ASSERT_TRUE(window) << run->log().toStdString();
  EXPECT_TRUE(run->log().contains(QStringLiteral("another program holds the local store locked (read only")))
      << run->log().toStdString();
  other.release();
  // The window waits behind the notice about the store, which a close request does not pass.
  run->sendSignal(SIGTERM);
  EXPECT_EQ(run->waitForEnd(), "exit code 0") << run->log().toStdString();
  expectEndedInOrder();
}

}  // namespace
