// The device's study history: its bound, the pages-read set, the quiz totals, and the counts
// by local day with the run of active days.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "students/activity_days.h"
#include "students/activity_log_service.h"
#include "support/test_root.h"

namespace {
class ActivityLogTest : public PlatformTest {
 protected:
  void SetUp() override { Clock::setFixedNowForTesting(QDateTime(QDate(2026, 3, 3), QTime(9, 5))); }
  void TearDown() override { Clock::resetForTesting(); }
};

TEST_F(ActivityLogTest, EmptyDeviceReadsAsNothing) {
  EXPECT_TRUE(ActivityLogService::getLogs().isEmpty());
  EXPECT_EQ(ActivityLogService::getTotalPagesRead(), 0);
  EXPECT_EQ(ActivityLogService::getQuizStats(), std::make_pair(0, 0));
}

TEST_F(ActivityLogTest, HistoryKeepsTheNewestEightyAndSkipsOnlyABadLine) {
  for (int i = 1; i <= 81; ++i) ActivityLogService::log(QStringLiteral("entry %1").arg(i), QStringLiteral("vocab"));
  QList<ActivityEntry> logs = ActivityLogService::getLogs();
  ASSERT_EQ(logs.size(), ActivityLogService::maxEntries);
  EXPECT_EQ(logs.front().title, "entry 81");
  EXPECT_EQ(logs.back().title, "entry 2");
  EXPECT_EQ(logs.front().timestamp, Clock::now());

  QStringList stored = *Preferences::getStringList(QStringLiteral("vespra_activity_logs"));
  stored[1] = QStringLiteral("{broken");
  stored[2] = QStringLiteral("[1,2]");
  Preferences::setStringList(QStringLiteral("vespra_activity_logs"), stored);
  logs = ActivityLogService::getLogs();
  EXPECT_EQ(logs.size(), ActivityLogService::maxEntries - 2);
  EXPECT_EQ(logs[1].title, "entry 78");

  // A history stored as another kind is kept aside and a new one starts.
  Preferences::setString(QStringLiteral("vespra_activity_logs"), QStringLiteral("garbage"));
  ActivityLogService::log(QStringLiteral("fresh"), QStringLiteral("read"));
  EXPECT_EQ(ActivityLogService::getLogs().size(), 1);
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(QStringLiteral("vespra_activity_logs")), QString()),
            "garbage");
}

TEST_F(ActivityLogTest, PagesCountOncePerFileAndLogEveryFifth) {
  for (int page = 1; page <= 10; ++page)
    ActivityLogService::recordPageRead(QStringLiteral("/d/a.pdf"), page, QStringLiteral("Unit 1"));
  for (int page = 1; page <= 10; ++page)
    ActivityLogService::recordPageRead(QStringLiteral("/d/a.pdf"), page, QStringLiteral("Unit 1"));
  ActivityLogService::recordPageRead(QStringLiteral("/d/b.pdf"), 1, QStringLiteral("Unit 2"));
  EXPECT_EQ(ActivityLogService::getTotalPagesRead(), 11);
  const QList<ActivityEntry> logs = ActivityLogService::getLogs();
  ASSERT_EQ(logs.size(), 4);  // pages 1, 5 and 10 of the first file, page 1 of the second
  EXPECT_EQ(logs[0].title, QStringLiteral(u"قراءة صفحة 1 من: Unit 2"));
  EXPECT_EQ(logs[0].subtitle, QStringLiteral(u"إجمالي الصفحات المقروءة: 11 صفحة"));
  EXPECT_EQ(logs[1].title, QStringLiteral(u"قراءة صفحة 10 من: Unit 1"));
}

TEST_F(ActivityLogTest, QuizAverageRoundsHalvesAway) {
  ActivityLogService::recordQuizResult(0, QStringLiteral("Empty"), 0);
  EXPECT_EQ(ActivityLogService::getLogs().front().subtitle, QStringLiteral(u"النتيجة: 0 من 0 (0%)"));
  Preferences::remove(QStringLiteral("vespra_quizzes_completed"));
  Preferences::remove(QStringLiteral("vespra_quizzes_score_sum"));
  ActivityLogService::recordQuizResult(1, QStringLiteral("A"), 2);  // 50
  ActivityLogService::recordQuizResult(2, QStringLiteral("B"), 3);  // 66.7 -> 67
  ActivityLogService::recordQuizResult(4, QStringLiteral("C"), 4);  // 100
  EXPECT_EQ(ActivityLogService::getQuizStats(), std::make_pair(3, 72));
  EXPECT_EQ(ActivityLogService::getLogs().front().title, QStringLiteral(u"اجتياز اختبار إلكتروني (C)"));
}

ActivityEntry at(const QString &when) {
  return ActivityEntry{QStringLiteral("read"), {}, {}, QDateTime::fromString(when, Qt::ISODate)};
}

TEST(ActivityDays, CountsByLocalDayAndStreaks) {
  const QDate today(2026, 3, 10);
  const struct {
    const char *name;
    QStringList times;
    int todayCount;
    int streak;
  } cases[] = {
      {"nothing", {}, 0, 0},
      {"today only", {"2026-03-10T08:00:00"}, 1, 1},
      {"a session across midnight counts on both days", {"2026-03-10T00:10:00", "2026-03-09T23:50:00"}, 1, 2},
      {"yesterday keeps the run alive", {"2026-03-09T20:00:00", "2026-03-08T20:00:00"}, 0, 2},
      {"a gap day ends the run", {"2026-03-10T09:00:00", "2026-03-08T09:00:00", "2026-03-07T09:00:00"}, 1, 1},
      {"two days ago is no run", {"2026-03-08T09:00:00"}, 0, 0},
      {"many entries on one day count as one day",
       {"2026-03-10T09:00:00", "2026-03-10T10:00:00", "2026-03-10T23:59:59"},
       3,
       1},
  };
  for (const auto &c : cases) {
    QList<ActivityEntry> entries;
    for (const QString &t : c.times) entries.push_back(at(t));
    EXPECT_EQ(activity_days::countOn(entries, today), c.todayCount) << c.name;
    EXPECT_EQ(activity_days::streak(entries, today), c.streak) << c.name;
  }
}
}  // namespace
