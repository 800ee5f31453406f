// The study screens as a student meets them: the hub's totals over the loaded bank, the practice
// screen's answers and counts, a quiz played to its result, and a focus period on a test clock.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <cmath>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "platform/core/clock.h"
#include "platform/core/number_forms.h"
#include "platform/core/preferences.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "students/activity_log_service.h"
#include "study_tools/focus_timer.h"
#include "study_tools/study_tools_service.h"
#include "study_tools_screens/english_quiz_page.h"
#include "study_tools_screens/exam_countdown_card.h"
#include "study_tools_screens/question_bank_hub_page.h"
#include "study_tools_screens/study_planner_page.h"
#include "study_tools_screens/study_timer_page.h"
#include "study_tools_screens/unit_practice_detail_page.h"
#include "support/coro.h"
#include "support/local_time_zone.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {
class StudyScreensTest : public PlatformTest {
 protected:
  // These services keep their state in statics, so without the resets one test's grade, bank or
  // running timer would show up in the next. The role is set last because its own reset would undo
  // it.
  void SetUp() override {
    UserRoleService::resetForTesting();
    GradePreferenceService::resetForTesting();
    QuestionBankHubService::resetForTesting();
    ComprehensiveCurriculumBank::resetForTesting();
    StudyToolsService::resetForTesting();
    FocusTimer::resetSharedForTesting();
    runTask(UserRoleService::setRole(UserRole::student));
  }
  void TearDown() override {
    // Some tests install a clock that refers to a local variable of the test body. It has to go
    // before anything reads the time again.
    Clock::resetForTesting();
    FocusTimer::resetSharedForTesting();
    StudyToolsService::resetForTesting();
    GradePreferenceService::resetForTesting();
  }
  template <typename W>
  static QString textOf(QWidget *root, const char *name) {
    auto *w = root->findChild<W *>(QString::fromLatin1(name));
    // A missing widget gives an empty string, so a check against expected text fails with a
    // message instead of crashing.
    return w ? w->text() : QString();
  }
};

TEST_F(StudyScreensTest, TheHubShowsTheBanksTotalsAndOneCardPerUnit) {
  // The preference is set before the page is built, because the page picks its grade while
  // opening.
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("sec1")));
  QuestionBankHubPage hub(QStringLiteral("prep2"));  // not among the student's grades: ignored
  // The bank loads asynchronously, and the units and totals can be read only after it has
  // finished.
  ASSERT_TRUE(eventually([&] { return !hub.isLoading(); }));
  EXPECT_EQ(hub.selectedGradeId(), QStringLiteral("sec1"));
  // With no units the card loop at the end would pass without checking anything.
  ASSERT_FALSE(hub.units().isEmpty());
  // The expected totals are added up from the loaded units instead of written as numbers, so the
  // test holds when the bank's content grows.
  int mcqs = 0;
  for (const BankUnit &u : hub.units()) mcqs += static_cast<int>(u.mcqs.size());
  EXPECT_EQ(textOf<QLabel>(&hub, "statUnits"), QString::number(hub.units().size()));
  EXPECT_EQ(textOf<QLabel>(&hub, "statMcqs"), QString::number(mcqs));
  for (const BankUnit &u : hub.units())
    EXPECT_NE(hub.findChild<QWidget *>(QStringLiteral("unitCard_%1").arg(u.unitNumber)), nullptr);
}

TEST_F(StudyScreensTest, PracticeCountsTheUnitsOwnQuestionsAndRetryKeepsTrueFalse) {
  BankUnit unit;
  unit.unitNumber = 2;
  unit.title = QStringLiteral("Helping Hands");
  // The options are the same for each question; the answer and the focus are what the tests vary.
  auto mcq = [](const char *id, const char *answer, const char *focus) {
    BankMcq q;
    q.id = QString::fromLatin1(id);
    q.q = QStringLiteral("Pick one.");
    q.options = {{"A", "one"}, {"B", "two"}};
    q.answerLabel = QString::fromLatin1(answer);
    q.focus = QString::fromLatin1(focus);
    return q;
  };
  unit.mcqs = {mcq("q1", "A", "Vocabulary"), mcq("q2", "B", "Modal verbs")};
  unit.conceptChecks = {{QStringLiteral("c1"), QStringLiteral("It is true."), true, QStringLiteral(u"لأنه صحيح.")}};
  UnitPracticeDetailPage page(QuestionBankHubService::supportedGrades().at(2), unit);
  EXPECT_EQ(page.tabs()->count(), 5);
  // The tab's number counts the unit's own questions, two here.
  EXPECT_EQ(page.tabs()->tabText(0), QStringLiteral(u"اختياري (2)"));

  // B is wrong for q1 and A is right. The counts of one and one below show that the first tap
  // leaves no trace once it is replaced.
  page.chooseOption(QStringLiteral("q1"), QStringLiteral("B"));
  page.chooseOption(QStringLiteral("q1"), QStringLiteral("A"));        // a later tap replaces the choice
  page.chooseOption(QStringLiteral("MOCK-1-1"), QStringLiteral("A"));  // a mock answer is not counted
  EXPECT_EQ(page.mcqCounts(), std::make_pair(1, 1));
  page.chooseTrueFalse(QStringLiteral("c1"), false);
  // The unit has a single concept check, so looking the label up by name finds the right one.
  EXPECT_TRUE(textOf<QLabel>(&page, "conceptFeedback").contains(QStringLiteral(u"❌ إجابة غير دقيقة.")));
  page.chooseTrueFalse(QStringLiteral("c1"), true);
  EXPECT_TRUE(textOf<QLabel>(&page, "conceptFeedback").contains(QStringLiteral(u"✅ إجابة صحيحة!")));

  // Retry clears the choices among options but not the true or false answers, so the feedback from
  // the last tap is still there.
  page.resetAnswers();
  EXPECT_EQ(page.mcqCounts(), std::make_pair(0, 0));
  EXPECT_TRUE(textOf<QLabel>(&page, "conceptFeedback").contains(QStringLiteral(u"✅")));

  // "term" and "meaning" count for both filters; the vocabulary words only for theirs.
  EXPECT_TRUE(UnitPracticeDetailPage::passesFilter(QStringLiteral("Word meaning"), QStringLiteral("Vocabulary")));
  EXPECT_TRUE(UnitPracticeDetailPage::passesFilter(QStringLiteral("Word meaning"), QStringLiteral("Grammar")));
  // "Collocations" belongs to vocabulary alone, unlike "Word meaning", which passes both filters.
  EXPECT_FALSE(UnitPracticeDetailPage::passesFilter(QStringLiteral("Collocations"), QStringLiteral("Grammar")));
}

TEST_F(StudyScreensTest, AQuizOfTenEndsInItsResultAndOneActivityRecord) {
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("sec1")));
  EnglishQuizPage quiz;
  // A new page starts with a run of ten questions, without any choice of skill or count.
  ASSERT_EQ(quiz.run().total(), 10);
  EXPECT_EQ(quiz.stage(), QStringLiteral(u"المرحلة الثانوية"));
  for (int i = 0; i < 10; ++i) {
    const QuizQuestion *q = quiz.run().current();
    // Asserted because the next line reads through the pointer.
    ASSERT_NE(q, nullptr);
    // The first seven are answered correctly and the last three one option off, which gives 7 of
    // 10.
    quiz.submitOption(i < 7 ? q->correctIndex : (q->correctIndex + 1) % 4);
    // The explanation shows after right and wrong answers alike. It has to be read before moving
    // on to the next question.
    EXPECT_FALSE(textOf<QLabel>(&quiz, "explanationText").isEmpty()) << i;
    quiz.nextQuestion();
  }
  ASSERT_TRUE(quiz.run().finished());
  // The expected text comes from the shared number helper, so the test does not fix how a fraction
  // is written.
  EXPECT_EQ(textOf<QLabel>(&quiz, "resultScore"), number_forms::fraction(7, 10));
  EXPECT_EQ(textOf<QLabel>(&quiz, "resultPercent"), QStringLiteral(u"النسبة المئوية: 70%"));
  // Pressing next on the result screen must not log the quiz again; the statistics below still
  // count one.
  quiz.nextQuestion();
  EXPECT_EQ(ActivityLogService::getQuizStats(), std::make_pair(1, 70));
}

TEST_F(StudyScreensTest, AQuizShorterThanAskedSaysSo) {
  // Kindergarten takes no curriculum questions and has five built-in vocabulary ones, so a request
  // for 15 can yield only 5.
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("kg")));
  EnglishQuizPage quiz;
  quiz.setSkill(QStringLiteral(u"مفردات Vocabulary"));
  // The run read below already follows both choices; no separate start is needed.
  quiz.setCount(15);
  EXPECT_EQ(quiz.run().total(), 5);
  // The note has to name the real number of questions, so a student does not take the short quiz
  // for a fault.
  auto *note = quiz.findChild<QLabel *>(QStringLiteral("shortQuizNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().contains(QLatin1Char('5')));
}

TEST_F(StudyScreensTest, TheTimerCompletesAPeriodOnTheTestClockAndShowsTheCount) {
  QDateTime now(QDate(2027, 1, 5), QTime(10, 0));
  // The clock refers to the local variable, so assigning to now moves the time for the page too.
  Clock::setNowForTesting([&now] { return now; });
  StudyTimerPage page;
  page.show();
  QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("startPauseButton")), Qt::LeftButton);
  // The clock jumps over the whole period at once. The timer notices at its next tick, which is
  // why the dialog is waited for and not expected immediately.
  now = now.addSecs(FocusTimer::focusSeconds);
  ASSERT_TRUE(
      eventually([&] { return page.findChild<QDialog *>(QStringLiteral("sessionCompleteDialog")) != nullptr; }));
  EXPECT_EQ(textOf<QLabel>(&page, "sessionsCount"), QStringLiteral(u"أكملت اليوم: 1 جلسات تركيز"));
  // The test clock stands still from here, so the break shows its full five minutes.
  QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("startBreakButton")), Qt::LeftButton);
  EXPECT_EQ(textOf<QLabel>(&page, "timerText"), QStringLiteral("05:00"));
  // Starting the break adds nothing to the count of focus periods.
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 1);
}

TEST_F(StudyScreensTest, TheTimersCaptionStaysInsideItsRing) {
  StudyTimerPage page;
  page.resize(1280, 800);
  page.show();
  // Sizes and positions are final only once the layout has run.
  settleUi();
  auto *caption = page.findChild<QLabel *>(QStringLiteral("timerModeCaption"));
  ASSERT_NE(caption, nullptr);
  // The caption's geometry is given in its parent's coordinates, so it can be compared directly
  // with the ring's centre.
  QWidget *ring = caption->parentWidget();
  const QRect box = caption->geometry();
  // The label may be wider than its text, and wrapped text may be longer than the label. The
  // smaller of the two is what can be seen on a line.
  const int shown = std::min(box.width(), caption->fontMetrics().horizontalAdvance(caption->text()));
  // The lowest line's two ends, against the inside of the 14-pixel stroke.
  const double inside = ring->width() / 2.0 - 7 - 14;
  const QPointF centre(ring->width() / 2.0, ring->height() / 2.0);
  // A circle narrows towards its bottom, so the lower corners of the text are where it would touch
  // the ring first. Their distance from the centre must stay below the inner radius.
  for (const double x : {box.center().x() - shown / 2.0, box.center().x() + shown / 2.0})
    EXPECT_LT(std::hypot(x - centre.x(), box.bottom() - centre.y()), inside) << x;
  // Text cut off at the bottom would also pass the check above, so the label must be as high as
  // its wrapped text needs.
  EXPECT_GE(caption->height(), caption->heightForWidth(caption->width())) << "the caption is not cut";
}
// A period paused and the page left: the next opening shows it paused where it was, and it
// runs on from there to its end.
TEST_F(StudyScreensTest, APausedPeriodWaitsForTheTimerToBeOpenedAgain) {
  QDateTime now(QDate(2027, 1, 5), QTime(10, 0));
  Clock::setNowForTesting([&now] { return now; });
  {
    // The page is destroyed at the end of this block, which stands for leaving the screen. What is
    // left of the period has to live outside the page.
    StudyTimerPage page;
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("startPauseButton")), Qt::LeftButton);
    now = now.addSecs(600);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("startPauseButton")), Qt::LeftButton);
    // Ten of the 25 minutes have run.
    EXPECT_EQ(textOf<QLabel>(&page, "timerText"), QStringLiteral("15:00"));
  }
  // An hour goes by with the timer paused and no page open, and none of it may be taken from the
  // 15 minutes left.
  now = now.addSecs(3600);
  StudyTimerPage again;
  again.show();
  EXPECT_EQ(textOf<QLabel>(&again, "timerText"), QStringLiteral("15:00"));
  // The button offers to start, so reopening the page has not set the timer running by itself.
  EXPECT_EQ(textOf<QPushButton>(&again, "startPauseButton"), QStringLiteral(u"ابدأ التركيز"));
  QTest::mouseClick(again.findChild<QPushButton *>(QStringLiteral("startPauseButton")), Qt::LeftButton);
  // 900 seconds are exactly the 15 minutes that were left.
  now = now.addSecs(900);
  ASSERT_TRUE(
      eventually([&] { return again.findChild<QDialog *>(QStringLiteral("sessionCompleteDialog")) != nullptr; }));
  // A period done in two parts counts as one.
  EXPECT_EQ(StudyToolsService::completedSessionsToday(), 1);
}

TEST_F(StudyScreensTest, TheCountdownStripFromTheDayBeforeToAfterTheExam) {
  struct Case {
    int days;
    QString count, suffix;
  };
  // A day already past reads the same as the exam day itself, so the strip does not show a
  // negative count.
  for (const Case &c : QList<Case>{{1, "1", QStringLiteral(u" يوماً متبقية للاستعداد")},
                                   {0, QStringLiteral(u"اليوم!"), QStringLiteral(u" بالتوفيق في الامتحان!")},
                                   {-3, QStringLiteral(u"اليوم!"), QStringLiteral(u" بالتوفيق في الامتحان!")}}) {
    EXPECT_EQ(ExamCountdownCard::countText(c.days), c.count) << c.days;
    EXPECT_EQ(ExamCountdownCard::suffixText(c.days), c.suffix) << c.days;
  }
  // With no pick the card follows the preferred grade at once.
  Clock::setFixedNowForTesting(QDateTime(QDate(2027, 1, 10), QTime(8, 0)));
  // The card exists before the grade is set, so what follows checks that the change reaches an
  // open card.
  ExamCountdownCard card;
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("prep3")));
  EXPECT_EQ(textOf<QLabel>(&card, "countdownTitle"), QStringLiteral(u"امتحانات الشهادة الإعدادية"));
  // From 10 to 14 January is 4 days. The angle brackets belong to the label's markup and keep a
  // number such as 14 from matching.
  EXPECT_TRUE(textOf<QLabel>(&card, "countdownStrip").contains(QStringLiteral(">4<")));
  // In Cairo on the day summer time starts, whose midnight never happens, the June exams are
  // still 45 days away.
  const LocalTimeZone cairo("Africa/Cairo");
  // The date is built after the zone is set because it is read as local time. From 30 April to 14
  // June is 31 + 14 = 45 days.
  Clock::setFixedNowForTesting(QDateTime(QDate(2027, 4, 30), QTime(10, 0)));
  // Choosing a grade makes the card work out its count again, which is how it picks up the new
  // date and zone.
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("sec3")));
  EXPECT_EQ(textOf<QLabel>(&card, "countdownTitle"), QStringLiteral(u"امتحانات الثانوية العامة"));
  EXPECT_TRUE(textOf<QLabel>(&card, "countdownStrip").contains(QStringLiteral(">45<")))
      << textOf<QLabel>(&card, "countdownStrip").toStdString();
}

TEST_F(StudyScreensTest, ThePlannerKeepsTickedStepsAfterARestart) {
  {
    // The first page is gone before the preferences are reset, so the second can know the tick
    // only from storage.
    StudyPlannerPage page;
    EXPECT_EQ(textOf<QLabel>(&page, "plannerProgressText"),
              QStringLiteral(u"تم إنجاز 0 من 12 خطوة تعليمية في المسارات"));
    page.show();
    QTest::mouseClick(page.findChild<QCheckBox *>(QStringLiteral("step_ps_2")), Qt::LeftButton);
    // The text follows the click at once, without reopening the page.
    EXPECT_EQ(textOf<QLabel>(&page, "plannerProgressText"),
              QStringLiteral(u"تم إنجاز 1 من 12 خطوة تعليمية في المسارات"));
  }
  // Pending writes go out first; the reset then drops what memory holds.
  Preferences::flush();
  Preferences::resetForTesting();
  StudyPlannerPage reopened;
  EXPECT_TRUE(reopened.findChild<QCheckBox *>(QStringLiteral("step_ps_2"))->isChecked());
  // A step nobody ticked must stay clear, which a page that ticked everything would fail.
  EXPECT_FALSE(reopened.findChild<QCheckBox *>(QStringLiteral("step_ph_1"))->isChecked());
  EXPECT_EQ(reopened.ticked(), QStringList{"ps_2"});
}
}  // namespace
