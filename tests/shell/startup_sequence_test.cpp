#include <QTimer>
#include <gtest/gtest.h>

#include <QMap>

#include <QCoroSignal>
#include <QFile>

#include "platform/core/clock.h"
#include "platform/core/folders.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "shell/desktop_workspace_controller.h"
#include "shell/startup_sequence.h"
#include "shell/theme_mode.h"
#include "services/user_role_service.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/gate.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {
QCoro::Task<> failingCloud() {
  throw std::runtime_error("no cloud project");
  co_return;
}
// An init that ends only when the test releases it. A coroutine's parameters live in its own
// frame; a lambda's captures would not outlive the start-up that stops waiting for it.
QCoro::Task<> heldInit(Gate *release, bool *finished) {
  co_await qCoro(release, &Gate::opened);
  *finished = true;
}
}  // namespace

class StartupSequenceTest : public PlatformTest {
 protected:
  void SetUp() override {
    logging::setSinkForTesting([this](const QString &line) { lines << line; });
    UserRoleService::resetForTesting();
  }
  QStringList lines;
};

TEST_F(StartupSequenceTest, CloudFailureIsPrintedOnceSkipsTheServicesAndStartUpGoesOn) {
  Preferences::setString(QStringLiteral("user_app_role"), QStringLiteral("teacher"));
  Preferences::setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
  Preferences::setBool(QStringLiteral("desktop_sidebar_collapsed"), true);
  StartupSteps steps = StartupSteps::defaults();
  steps.initCloud = failingCloud;
  runTask(StartupSequence::run(steps));

  EXPECT_EQ(lines.filter(QStringLiteral("Firebase init error: ")),
            QStringList{QStringLiteral("Firebase init error: no cloud project")});
  EXPECT_EQ(UserRoleService::currentRoleNotifier().value(), UserRole::student);  // role not loaded this run
  EXPECT_EQ(ThemeModeController::themeModeNotifier().value(), ThemeMode::dark);
  EXPECT_TRUE(DesktopWorkspaceController::sidebarCollapsedNotifier().value());
}

TEST_F(StartupSequenceTest, SlowStudentInitReleasesStartUpAfterTwoSeconds) {
  Clock::setTimeScaleForTesting(0.05);  // 2 s become 100 ms
  Gate release;
  bool finished = false;
  StartupSteps steps = StartupSteps::defaults();
  steps.initStudentAuth = [&] { return heldInit(&release, &finished); };
  // Started first and due well before the two seconds: start-up is still waiting when it fires.
  bool waitingAtThreeQuarters = false;
  QCoro::Task<> startUp;
  QTimer::singleShot(Clock::scaled(1500), Qt::PreciseTimer, &release,
                     [&] { waitingAtThreeQuarters = !startUp.isReady(); });
  startUp = StartupSequence::run(steps);

  // The init never ends by itself, so only the two seconds can let start-up go on.
  ASSERT_TRUE(settles(startUp));
  EXPECT_TRUE(waitingAtThreeQuarters);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(lines.filter(QStringLiteral("Firebase init error")).isEmpty());
  release.release();  // the init still finishes in the background
  EXPECT_TRUE(eventually([&] { return finished; }));
}

QCoro::Task<> studentInitFailingAfter(Gate *release) {
  if (release) co_await qCoro(release, &Gate::opened);
  throw std::runtime_error("no student account service");
}

// A failure inside the two-second waits is a failure of the guarded block: it is printed once
// as the block's error and the later steps do not run. After the wait gave up, the service
// fails on its own and start-up has gone on.
TEST_F(StartupSequenceTest, AFailureWithinTheTwoSecondWaitsEndsTheBlock) {
  Clock::setTimeScaleForTesting(0.05);  // 2 s become 100 ms
  enum class When { atOnce, withinTheWait, afterTheWait };
  for (When when : {When::atOnce, When::withinTheWait, When::afterTheWait}) {
    lines.clear();
    Gate release;
    int laterSteps = 0;
    StartupSteps steps = StartupSteps::defaults();
    steps.initStudentAuth = [&] { return studentInitFailingAfter(when == When::atOnce ? nullptr : &release); };
    steps.backgroundInits = {[&]() -> QCoro::Task<> {
      ++laterSteps;
      co_return;
    }};
    steps.initModeration = [&]() -> QCoro::Task<> {
      ++laterSteps;
      co_return;
    };
    QCoro::Task<> startUp = StartupSequence::run(steps);
    if (when == When::withinTheWait) release.release();
    ASSERT_TRUE(settles(startUp));
    if (when == When::afterTheWait) release.release();
    const QString failure = QStringLiteral("no student account service");
    if (when == When::afterTheWait) {
      EXPECT_EQ(laterSteps, 2);
      EXPECT_TRUE(lines.filter(QStringLiteral("Firebase init error")).isEmpty());
      EXPECT_TRUE(eventually([&] { return !lines.filter(failure).isEmpty(); }));
      continue;
    }
    EXPECT_EQ(laterSteps, 0) << static_cast<int>(when);
    EXPECT_EQ(lines.filter(failure), QStringList{QStringLiteral("Firebase init error: ") + failure})
        << lines.join('\n').toStdString();
  }
}

TEST_F(StartupSequenceTest, ThemeTextsAndWriteBack) {
  struct Case {
    const char *stored;
    ThemeMode mode;
  };
  for (const Case &c :
       {Case{"dark", ThemeMode::dark}, Case{"Dark", ThemeMode::light}, Case{"system", ThemeMode::system},
        Case{"", ThemeMode::light}, Case{"blue", ThemeMode::light}}) {
    EXPECT_EQ(ThemeModeController::parse(QString::fromLatin1(c.stored)), c.mode) << c.stored;
  }
  Preferences::setString(QStringLiteral("theme_mode"), QStringLiteral("Dark"));
  StartupSequence::bindThemeAndSidebarPreferences();
  EXPECT_EQ(Preferences::getString(QStringLiteral("theme_mode")), QStringLiteral("Dark"));  // kept until a change
  ThemeModeController::themeModeNotifier().set(ThemeMode::system);
  ThemeModeController::toggle();  // system -> dark
  EXPECT_EQ(Preferences::getString(QStringLiteral("theme_mode")), QStringLiteral("dark"));
  DesktopWorkspaceController::toggleSidebar();
  EXPECT_EQ(Preferences::getBool(QStringLiteral("desktop_sidebar_collapsed")),
            DesktopWorkspaceController::sidebarCollapsedNotifier().value());
}

// A stored role or theme of the wrong shape where the store expects its large-value marker
// once threw out of start-up: now they read as absent and every later step still runs.
TEST_F(StartupSequenceTest, WrongShapedRoleAndThemeStillStartTheApp) {
  DesktopWorkspaceController::sidebarCollapsedNotifier().set(false);  // earlier tests bound it to the store
  Preferences::resetForTesting();
  Folders::ensure(Folders::appData());
  QFile file(Folders::appData() + QStringLiteral("/preferences.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"user_app_role": {"$sideFile": 7}, "theme_mode": {"$sideFile": ["../../x"]},
                 "desktop_sidebar_collapsed": true})");
  file.close();
  Preferences::resetForTesting();
  runTask(StartupSequence::run(StartupSteps::defaults()));
  EXPECT_TRUE(lines.filter(QStringLiteral("init error")).isEmpty()) << lines.join('\n').toStdString();
  EXPECT_EQ(UserRoleService::currentRoleNotifier().value(), UserRole::student);
  EXPECT_EQ(ThemeModeController::themeModeNotifier().value(), ThemeMode::light);
  EXPECT_TRUE(DesktopWorkspaceController::sidebarCollapsedNotifier().value());  // the last step ran
  EXPECT_EQ(lines.filter(QStringLiteral("Preferences.read error: ")).size(), 2) << lines.join('\n').toStdString();
}

TEST_F(StartupSequenceTest, OldCloudCacheFolderIsRemoved) {
  const QString base = root_->path() + QStringLiteral("/local");
  QDir().mkpath(base + QStringLiteral("/firestore/x"));
  qputenv("LOCALAPPDATA", base.toUtf8());
  StartupSequence::removeCloudDatabaseCache();
  EXPECT_FALSE(QDir(base + QStringLiteral("/firestore")).exists());
  StartupSequence::removeCloudDatabaseCache();  // missing folder: nothing happens
  qunsetenv("LOCALAPPDATA");
  StartupSequence::removeCloudDatabaseCache();
}

#include "platform/cloud/cloud_app.h"
#include "shell/app_analytics_service.h"

TEST_F(StartupSequenceTest, UsageCountersWriteThePreferenceAndOneRecordPerEventUnderTheDay) {
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(23, 59)));
  runTask(AppAnalyticsService::recordAsync(QStringLiteral("tab_teacher_studio")));
  runTask(AppAnalyticsService::recordAsync(QStringLiteral("tab_teacher_studio")));
  runTask(AppAnalyticsService::recordAsync(QStringLiteral("booking_open_sheet"), QStringLiteral("teacher_mr_sami")));
  runTask(AppAnalyticsService::recordAsync(QStringLiteral("booking_open_sheet"), QStringLiteral("  ")));
  EXPECT_EQ(Preferences::getInt(QStringLiteral("vsp_telemetry_v1_tab_teacher_studio")), 2);
  const QList<DocumentSnapshot> day = listAsOperator(QStringLiteral("app_telemetry/daily_2026-12-15/events"));
  ASSERT_EQ(day.size(), 4);
  QMap<QString, int> events, details;
  for (const DocumentSnapshot &record : day) {
    EXPECT_EQ(record.data["date"], "2026-12-15");
    EXPECT_TRUE(record.data.contains("createdAt"));
    ++events[json::string(record.data, "event")];
    if (record.data.contains("detail")) ++details[json::string(record.data, "detail")];
  }
  EXPECT_EQ(events, (QMap<QString, int>{{"tab_teacher_studio", 2}, {"booking_open_sheet", 2}}));
  EXPECT_EQ(details, (QMap<QString, int>{{"teacher_mr_sami", 1}}));
  // The next local day goes under the next day.
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(0, 1)));
  runTask(AppAnalyticsService::recordAsync(QStringLiteral("tab_teacher_studio")));
  EXPECT_EQ(listAsOperator(QStringLiteral("app_telemetry/daily_2026-12-16/events")).size(), 1);
}
