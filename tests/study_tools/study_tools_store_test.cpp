// The exam targets, the countdown's day rule and the day's focus periods as the store keeps them.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "study_tools/focus_timer.h"
#include "study_tools/study_tools_service.h"
#include "support/coro.h"
#include "support/local_time_zone.h"
#include "support/test_root.h"

namespace {
class StudyToolsStoreTest : public PlatformTest {
 protected:
  void SetUp() override {
    StudyToolsService::resetForTesting();
    // 14 January is also the date of the second default exam, so its countdown stands at 0 unless
    // a test moves the clock.
    Clock::setFixedNowForTesting(QDateTime(QDate(2027, 1, 14), QTime(9, 0)));
  }
  void TearDown() override {
    Clock::resetForTesting();
    StudyToolsService::resetForTesting();
  }
  // Stands for closing and opening the app. The order matters: pending values are written, both
  // memories are dropped, and only then does the service read what was stored.
  static void restart() {
    Preferences::flush();
    Preferences::resetForTesting();
    StudyToolsService::resetForTesting();
    runTask(StudyToolsService::init());
  }
};

TEST_F(StudyToolsStoreTest, ActiveTargetFollowsSelectionRoleAndGrade) {
  struct Case {
    // An empty selection means that the student or teacher has picked no exam, so role and grade
    // decide.
    std::optional<int> selected;
    const char *role;
    std::optional<QString> grade;
    QString title;
    // Left empty where the row makes no claim about the subtitle.
    QString subtitle;
    QDate date;
  };
  // The same title is passed for each row. It comes back as the subtitle of the general targets
  // for a stage, whatever the row's grade id is.
  const QString gradeTitle = QStringLiteral(u"الصف الخامس الابتدائي");
  // A teacher gets the school season whatever the grade, and a student without a grade gets the
  // final secondary exams. "S3" shows that the letter's case is ignored.
  const QList<Case> cases = {
      {std::nullopt, "student", QStringLiteral("p5"), QStringLiteral(u"تقييمات وامتحانات المرحلة الابتدائية"),
       gradeTitle, QDate(2027, 1, 10)},
      {std::nullopt,
       "teacher",
       QStringLiteral("s3"),
       QStringLiteral(u"موسم الامتحانات والتقييمات المدرسية"),
       {},
       QDate(2027, 1, 10)},
      {std::nullopt, "student", std::nullopt, QStringLiteral(u"امتحانات الثانوية العامة"), {}, QDate(2027, 6, 14)},
      {std::nullopt,
       "student",
       QStringLiteral("S3"),
       QStringLiteral(u"امتحانات الثانوية العامة"),
       {},
       QDate(2027, 6, 14)},
      {std::nullopt, "student", QStringLiteral("s2"), QStringLiteral(u"امتحانات المرحلة الثانوية"), gradeTitle,
       QDate(2027, 1, 11)},
      {std::nullopt,
       "student",
       QStringLiteral("m3"),
       QStringLiteral(u"امتحانات الشهادة الإعدادية"),
       {},
       QDate(2027, 1, 14)},
      {std::nullopt, "student", QStringLiteral("m1"), QStringLiteral(u"امتحانات المرحلة الإعدادية"), gradeTitle,
       QDate(2027, 1, 11)},
      {std::nullopt, "student", QStringLiteral("kg"), QStringLiteral(u"تقييمات الأداء والتأسيس اللغوي"), gradeTitle,
       QDate(2027, 1, 10)},
      // A pick wins over the role and the grade.
      {1, "teacher", QStringLiteral("p5"), QStringLiteral(u"امتحانات الشهادة الإعدادية"), {}, QDate(2027, 1, 14)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.grade.value_or(QStringLiteral("none")).toStdString() + " " + c.role);
    // Selection, role and grade all come in as arguments, so the rows need nothing stored and do
    // not affect one another.
    const ExamTarget target = StudyToolsService::activeExamTargetFor(
        c.selected, user_role::fromStored(QString::fromLatin1(c.role)), c.grade, gradeTitle);
    EXPECT_EQ(target.title, c.title);
    if (!c.subtitle.isEmpty()) {
      EXPECT_EQ(target.subtitle, c.subtitle);
    }
    EXPECT_EQ(target.examDate, c.date);
  }
}

TEST_F(StudyToolsStoreTest, DaysRemainingCountsWholeLocalDays) {
  struct Case {
    QDateTime now;
    QDate exam;
    int days;
  };
  // The first two rows are two minutes apart and differ by a day: dates are compared, not spans of
  // 24 hours. The last row is 15 days to the end of December plus 14.
  const QList<Case> cases = {
      {QDateTime(QDate(2027, 1, 14), QTime(23, 59)), QDate(2027, 1, 14), 0},
      {QDateTime(QDate(2027, 1, 15), QTime(0, 1)), QDate(2027, 1, 14), -1},
      {QDateTime(QDate(2027, 1, 13), QTime(0, 0)), QDate(2027, 1, 14), 1},
      {QDateTime(QDate(2026, 12, 16), QTime(12, 0)), QDate(2027, 1, 14), 29},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(ExamTarget::daysBetween(c.now, c.exam), c.days);
  }
  // Takes today from the clock set up by the fixture, 14 January, which is the exam day itself.
  EXPECT_EQ(StudyToolsService::defaultExams().at(1).daysRemaining(), 0);

  // Across a change of the clocks the count stays on the calendar. In Cairo the clocks skip the
  // hour after midnight on the last Friday of April (that midnight never happens) and go back an
  // hour at the end of the last Thursday of October.
  const LocalTimeZone cairo("Africa/Cairo");
  // These times are built after the zone is set because they are local. From 23:30 on 29 April to
  // 1 May counts as 2 although barely a day of hours lies between, and 1 April to 14 June is 29 +
  // 31 + 14 = 74.
  const QList<Case> acrossChanges = {
      {QDateTime(QDate(2027, 4, 30), QTime(10, 0)), QDate(2027, 6, 14), 45},
      {QDateTime(QDate(2027, 4, 30), QTime(1, 0)), QDate(2027, 4, 30), 0},
      {QDateTime(QDate(2027, 4, 29), QTime(23, 30)), QDate(2027, 5, 1), 2},
      {QDateTime(QDate(2027, 4, 1), QTime(12, 0)), QDate(2027, 6, 14), 74},
      {QDateTime(QDate(2027, 10, 28), QTime(23, 30)), QDate(2027, 10, 29), 1},
      {QDateTime(QDate(2027, 10, 1), QTime(8, 0)), QDate(2028, 1, 10), 101},
  };
  for (const Case &c : acrossChanges) {
    SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(ExamTarget::daysBetween(c.now, c.exam), c.days);
  }
  Clock::setFixedNowForTesting(QDateTime(QDate(2027, 4, 30), QTime(10, 0)));
  // The same 45 days as in the first row above, this time through the clock and the stored list of
  // exams.
  EXPECT_EQ(StudyToolsService::defaultExams().at(0).daysRemaining(), 45);
}

TEST_F(StudyToolsStoreTest, StoredValuesLoadClampedAndFromTheirDay) {
  struct Case {
    qint64 storedIndex;
    int loaded;
  };
  const QString key = QStringLiteral("selected_exam_target_idx_v1");
  // The valid indexes run from 0 to 5, so 9 comes down to 5 and -2 goes up to 0. The order of the
  // rows matters: the copies kept aside are numbered in the order they were made.
  for (const Case &c : QList<Case>{{9, 5}, {-2, 0}, {3, 3}}) {
    Preferences::setInt(key, c.storedIndex);
    restart();
    EXPECT_EQ(StudyToolsService::selectedExamIndex(), c.loaded);
    // The corrected index is also written back, so a bad value is dealt with once.
    EXPECT_EQ(Preferences::getInt(key), c.loaded) << "the next start reads the same target";
  }
  // A pick outside the list is kept aside as it was stored.
  EXPECT_EQ(Preferences::getInt(preference_aside::asideKey(key)), 9);
  // The second bad value gets a numbered key of its own instead of overwriting the first. The
  // valid 3 made no copy, so there is no third.
  EXPECT_EQ(Preferences::getInt(preference_aside::asideKey(key) + QStringLiteral(".2")), -2);
  EXPECT_FALSE(Preferences::containsKey(preference_aside::asideKey(key) + QStringLiteral(".3")));
  // Four periods stored for the day before the fixture's date must not count as today's.
  Preferences::setInt(QStringLiteral("pomodoro_completed_sessions_today"), 4);
  Preferences::setString(QStringLiteral("pomodoro_last_session_date"), QStringLiteral("2027-01-13"));
  restart();
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 0);
  // Only the date changes here, and the 4 comes back. Loading on another day therefore left the
  // stored count as it was.
  Preferences::setString(QStringLiteral("pomodoro_last_session_date"), QStringLiteral("2027-01-14"));
  restart();
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 4);

  // A pick is saved as part of selecting, so it outlives the restart and still decides the target.
  runTask(StudyToolsService::selectExam(1));
  restart();
  EXPECT_EQ(StudyToolsService::getActiveExamTarget().title, QStringLiteral(u"امتحانات الشهادة الإعدادية"));
}

TEST_F(StudyToolsStoreTest, UnreadableStoredValuesAreKeptAsideAndDefaultsUsed) {
  Preferences::setString(QStringLiteral("selected_exam_target_idx_v1"), QStringLiteral("two"));
  Preferences::setString(QStringLiteral("pomodoro_completed_sessions_today"), QStringLiteral("many"));
  // The date is today's, so the 0 below comes from the unreadable count and not from the rule for
  // a new day.
  Preferences::setString(QStringLiteral("pomodoro_last_session_date"), QStringLiteral("2027-01-14"));
  restart();
  EXPECT_EQ(StudyToolsService::selectedExamIndex(), std::nullopt);
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 0);
  // The bad text is moved, not copied, so the next start finds no value and has nothing to reject.
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("selected_exam_target_idx_v1")));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(QStringLiteral("selected_exam_target_idx_v1"))),
            QStringLiteral("two"));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(QStringLiteral("pomodoro_completed_sessions_today"))),
            QStringLiteral("many"));
  // The store goes on working with the defaults.
  runTask(StudyToolsService::recordCompletedSession());
  // Counting starts from the default of 0.
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 1);
}

class FocusTimerTest : public StudyToolsStoreTest {
 protected:
  // Moves the fixed clock. The timer sees the new time when it is polled or used.
  void at(const QDateTime &when) { Clock::setFixedNowForTesting(when); }
};

TEST_F(FocusTimerTest, APeriodAcrossMidnightCountsOnceOnTheDayItEnds) {
  // Three periods yesterday.
  Preferences::setInt(QStringLiteral("pomodoro_completed_sessions_today"), 3);
  Preferences::setString(QStringLiteral("pomodoro_last_session_date"), QStringLiteral("2027-01-14"));
  // The clock is set before the restart because the store compares the saved date with today while
  // loading.
  at(QDateTime(QDate(2027, 1, 14), QTime(23, 50)));
  restart();
  ASSERT_EQ(StudyToolsService::completedSessionsToday(), 3);

  // A timer of its own, not the shared one. The test calls poll itself, so no event loop or real
  // waiting is involved.
  FocusTimer timer;
  int completions = 0;
  QObject::connect(&timer, &FocusTimer::focusCompleted, [&] { ++completions; });
  // Started at 23:50, the 25 minutes end at 00:15 on the next day.
  timer.toggle();
  at(QDateTime(QDate(2027, 1, 14), QTime(23, 59, 59)));
  timer.poll();
  // 9 minutes 59 seconds have gone from 25:00.
  EXPECT_EQ(FocusTimer::formatTime(timer.remainingSeconds()), QStringLiteral("15:01"));
  // The new day: yesterday's periods no longer count as today's.
  at(QDateTime(QDate(2027, 1, 15), QTime(0, 10)));
  timer.poll();
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 0);
  EXPECT_EQ(completions, 0);
  // The exact end already counts as finished.
  at(QDateTime(QDate(2027, 1, 15), QTime(0, 15)));
  timer.poll();
  // The second poll finds the period already closed. If it completed again, one period would be
  // counted twice.
  timer.poll();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 1);
  // The period is stored under the day it ended, and the count starts again at 1 instead of going
  // from 3 to 4.
  EXPECT_EQ(Preferences::getString(QStringLiteral("pomodoro_last_session_date")), QStringLiteral("2027-01-15"));
  EXPECT_EQ(Preferences::getInt(QStringLiteral("pomodoro_completed_sessions_today")), 1);

  // The break is next; it ends without counting and leads back to a full focus period.
  EXPECT_EQ(timer.mode(), FocusTimer::Mode::rest);
  // The switch to the break does not start it; the next toggle does, at 00:15, so it ends at
  // 00:20.
  EXPECT_FALSE(timer.isRunning());
  timer.toggle();
  at(QDateTime(QDate(2027, 1, 15), QTime(0, 20)));
  timer.poll();
  EXPECT_EQ(timer.mode(), FocusTimer::Mode::focus);
  EXPECT_EQ(timer.remainingSeconds(), FocusTimer::focusSeconds);
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 1);
  // Starting again does not count the period that just ended a second time.
  timer.toggle();
  timer.poll();
  EXPECT_EQ(completions, 1);
}

TEST_F(FocusTimerTest, PauseKeepsTheTimeAndChipsWaitWhileRunning) {
  FocusTimer timer;
  timer.toggle();
  // The clock is fixed, so now returns the last time set and each step adds to it exactly.
  at(Clock::now().addSecs(50));
  timer.poll();
  timer.toggle();
  // 1500 seconds less 50 leaves 1450, which is 24:10.
  EXPECT_EQ(FocusTimer::formatTime(timer.remainingSeconds()), QStringLiteral("24:10"));
  at(Clock::now().addSecs(600));  // paused time does not run
  timer.toggle();
  EXPECT_EQ(timer.remainingSeconds(), 1450);
  // A change of mode is ignored while the timer runs, so a stray tap cannot throw away a period in
  // progress.
  timer.setMode(FocusTimer::Mode::rest);
  EXPECT_EQ(timer.mode(), FocusTimer::Mode::focus);
  timer.toggle();
  // Paused, the same call works. It gives up the 1450 seconds left and loads a full break.
  timer.setMode(FocusTimer::Mode::rest);
  EXPECT_EQ(timer.remainingSeconds(), FocusTimer::breakSeconds);
  timer.setMode(FocusTimer::Mode::focus);
  timer.toggle();
  at(Clock::now().addSecs(5));
  // Reset works on a running timer too: it stops it and restores the full period, not the 5
  // seconds less.
  timer.reset();
  EXPECT_EQ(timer.remainingSeconds(), FocusTimer::focusSeconds);
  EXPECT_FALSE(timer.isRunning());
  // No period was run to its end, and pausing, switching and resetting count for nothing.
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 0);
}
}  // namespace
