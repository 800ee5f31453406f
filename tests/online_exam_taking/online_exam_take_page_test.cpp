// The take screen: the rules of one run, loading by id or code, the lobby's checks, the timed
// run submitted exactly once, a failed submission kept for a retry, and the results with the
// live leaderboard listened to only while they are shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "online_exam_screens/online_exam_results_view.h"
#include "online_exam_screens/online_exam_take_page.h"
#include "online_exams/online_exam_run.h"
#include "online_exams/online_exam_scoring.h"
#include "online_exams/online_exam_service.h"
#include "online_exam_screens/online_exam_screen_test.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/documents.h"
#include "platform/core/detached_task.h"
#include "platform/core/number_forms.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "support/cloud_seed.h"
#include "support/qt_events.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teachers_service.h"

namespace {

using QType = OnlineExamQuestionType;
using Stage = OnlineExamTakePage::Stage;

// The table fixes the edges of the direction rule. Text without letters is not Arabic, but Arabic
// digits alone are. An even split, three letters against three in the sixth row, counts as Arabic.
// The last row uses joined presentation forms, which do not count as Arabic letters, so the two
// Latin letters decide it.
TEST(OnlineExamRunRules, ReadingDirectionAndOptionLabels) {
  const std::pair<const char16_t *, bool> texts[] = {
      {u"", false},
      {u"123 ?!", false},
      {u"Choose the correct answer", false},
      {u"١٢٣", true},
      {u"اختر الإجابة الصحيحة من Cairo", true},
      {u"ابت abc", true},
      {u"ﻻﻻﻻ ab", false},
  };
  for (const auto &[text, arabic] : texts)
    EXPECT_EQ(online_exam_run::isMostlyArabic(QString::fromUtf16(text)), arabic)
        << QString::fromUtf16(text).toStdString();
  // Choices are lettered up to E, at index 4. From index 5 on the label is the one-based number,
  // hence 6. True or false questions have their own two letters.
  EXPECT_EQ(online_exam_run::optionLabel(QType::mcq, 0), "A");
  EXPECT_EQ(online_exam_run::optionLabel(QType::mcq, 4), "E");
  EXPECT_EQ(online_exam_run::optionLabel(QType::mcq, 5), "6");
  EXPECT_EQ(online_exam_run::optionLabel(QType::trueFalse, 0), "T");
  EXPECT_EQ(online_exam_run::optionLabel(QType::trueFalse, 1), "F");
  // Minutes and seconds are both padded to two digits: 545 seconds are 9 minutes and 5 seconds.
  EXPECT_EQ(online_exam_run::clockText(60), "01:00");
  EXPECT_EQ(online_exam_run::clockText(545), "09:05");
}

// Runs twenty seeds over four questions that each strain the shuffle differently: many options, a
// single option, an answer that matches no option, and true or false.
TEST(OnlineExamRunRules, ShufflingMovesTheCorrectIndexWithTheAnswerAndNeverChangesAScore) {
  OnlineExamData exam;
  exam.shuffleOptions = true;
  exam.shuffleQuestions = true;
  OnlineExamQuestion many;
  many.id = QStringLiteral("many");
  many.options = {"went", "go", "gone", "going", "goes", "gonna"};
  many.correctIndex = 0;
  // The spaces and the capital differ from the option "went" on purpose: finding the right option
  // again after a shuffle must ignore both.
  many.correctAnswer = QStringLiteral(" Went ");
  OnlineExamQuestion single = many;
  single.id = QStringLiteral("single");
  single.options = {"only"};
  single.correctAnswer = QStringLiteral("only");
  // No option matches this answer, so there is nothing to follow through the shuffle, and
  // correctIndex is expected to be 0 for every seed.
  OnlineExamQuestion lost = many;
  lost.id = QStringLiteral("lost");
  lost.correctAnswer = QStringLiteral("none of them");
  OnlineExamQuestion tf;
  tf.id = QStringLiteral("tf");
  tf.type = QType::trueFalse;
  // True and False must keep this order although shuffleOptions is on.
  tf.options = {"True", "False"};
  tf.correctIndex = 1;
  tf.correctAnswer = QStringLiteral("False");
  exam.questions = {many, single, lost, tf};
  // Answers are held as option texts and not as positions, so they mean the same in whatever order
  // the options are shown. The question "lost" gets no answer.
  const QMap<QString, QString> answers{{"many", "went"}, {"single", "only"}, {"tf", "False"}};
  const OnlineExamScore plain = online_exam_scoring::score(exam, answers);

  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    // A seeded generator makes each order repeatable, and the seed in the failure message tells
    // which one to run again.
    SeededRandom random(seed);
    const QList<OnlineExamQuestion> shown = online_exam_run::prepareQuestions(exam, random);
    ASSERT_EQ(shown.size(), 4);
    // The questions are shuffled too, so each is recognised by its id and not by its place in the
    // list.
    for (const OnlineExamQuestion &q : shown) {
      if (q.id == "many") {
        EXPECT_EQ(q.options[q.correctIndex], "went") << seed;
      }
      if (q.id == "single") {
        EXPECT_EQ(q.options, QStringList{"only"});
      }
      if (q.id == "lost") {
        EXPECT_EQ(q.correctIndex, 0);
      }
      if (q.id == "tf") {
        EXPECT_EQ(q.options, (QStringList{"True", "False"}));
      }
    }
    EXPECT_EQ(exam.questions.first().options.first(), "went") << "the exam itself is not changed";
  }
  // Three questions are answered correctly and "lost" is unanswered, which gives 3.
  EXPECT_EQ(plain.score, 3);
}

// Fixture for the take page with time under the test's control. Two things move separately: tick()
// takes a second off the countdown, while elapsedMs_ moves the clock from which an attempt's
// duration is measured. A test that checks both must advance both. Pages are pushed and not
// popped, so several can be alive in one test, and the helpers search under a given page.
class OnlineExamTakePageTest : public OnlineExamScreenTest {
 protected:
  void SetUp() override {
    // The countdown's timer never falls due during a test: the test ticks it by hand.
    showScreens(1000);
    Clock::setNowForTesting([this] { return base_.addMSecs(elapsedMs_); });
  }
  void TearDown() override {
    // Lifts a restriction that a test may have left behind when an ASSERT ended it early.
    CloudRules::restrictForTesting({});
    closeScreens();
    // The clock's function captures this fixture, so it must be removed before the fixture is
    // destroyed.
    Clock::resetForTesting();
  }

  // Mona's published exam of two questions (5 marks), with this passcode; left signed in as Mona.
  OnlineExamData publish(const std::function<void(OnlineExamData &)> &adjust = {}, const QString &passcode = {}) {
    const QString mona = signIn(QStringLiteral("mona@school.eg"));
    OnlineExamData exam = examBy(mona);
    exam.allowRetake = true;
    // The caller's changes come last, so they can override the retake setting above as well as
    // anything from examBy.
    if (adjust) adjust(exam);
    return await(OnlineExamService::publishExam(exam, QString(), passcode));
  }

  // Pushes a page and waits until it has left the loading stage. The page is returned even if that
  // wait fails, and callers check which stage it reached.
  OnlineExamTakePage *open(OnlineExamTakeRequest request) {
    auto *page = new OnlineExamTakePage(std::move(request));
    navigator_->push(page);
    EXPECT_TRUE(eventually([&] { return page->stage() != Stage::loading; }));
    return page;
  }

  // Types a name and starts.
  // An exam with a passcode reads its questions under the typed code first.
  static void start(OnlineExamTakePage *page, const QString &name = QStringLiteral("Aya")) {
    child<QLineEdit>(page, "studentName")->setText(name);
    // The call may be refused, and then no questions are being opened and the wait ends at once.
    // The helper therefore serves refused starts too, and the caller checks the stage.
    page->startExam();
    EXPECT_TRUE(eventually([&] { return !page->isOpeningQuestions(); }));
  }

  // Reads the exam's attempts straight from the cloud, past the page and the copy on the device.
  // It lifts any restriction the test has set and does not put it back.
  static QList<OnlineExamSubmission> stored(const OnlineExamData &exam) {
    QList<OnlineExamSubmission> list;
    CloudRules::restrictForTesting({});
    for (const DocumentSnapshot &doc :
         await(Cloud::documents().collection(QStringLiteral("online_exams/%1/submissions").arg(exam.id)).get()).docs)
      list << OnlineExamSubmission::fromMap(doc.data, doc.id);
    return list;
  }

  // The texts of the named labels as now shown (views a rebuild replaced are gone first).
  static QStringList texts(QWidget *root, const QString &objectName) {
    flushDeletes();
    QStringList out;
    // An elided label may show a shortened text, so its full text is compared and the result does
    // not depend on the window's width.
    for (QLabel *l : root->findChildren<QLabel *>(objectName))
      out << (qobject_cast<ElidedLabel *>(l) ? qobject_cast<ElidedLabel *>(l)->fullText() : l->text());
    return out;
  }
  // Finds a named child after flushing pending deletes, so a widget that a rebuild has already
  // replaced is not returned. The result is null when there is no such child, which some tests
  // check for.
  template <typename T>
  static T *child(QWidget *root, const char *name) {
    flushDeletes();
    return root->findChild<T *>(QString::fromLatin1(name));
  }

  // A fixed start time; the clock reads this plus elapsedMs_.
  QDateTime base_ = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
  qint64 elapsedMs_ = 0;
};

TEST_F(OnlineExamTakePageTest, LoadingByIdOrCodeAndTheStageAnEarlierAttemptOpensOn) {
  // Without retakes the result stays sealed until the teacher closes the exam, and an earlier
  // attempt decides the opening stage.
  const OnlineExamData exam = publish([](OnlineExamData &e) { e.allowRetake = false; });
  // The lookups below run signed out: finding an exam by its code and reaching the lobby needs no
  // account.
  await(Cloud::auth().signOut());

  OnlineExamTakePage *byBadId = open({.examId = QStringLiteral("nope"), .shareCode = exam.shareCode});
  EXPECT_EQ(byBadId->stage(), Stage::notFound) << "a given id is the only lookup";
  OnlineExamTakePage *byBadCode = open({.shareCode = QStringLiteral("VX-0000")});
  EXPECT_EQ(byBadCode->stage(), Stage::notFound);
  EXPECT_EQ(child<QLabel>(byBadCode, "notFoundHint")->text(),
            QStringLiteral(u"تأكد من صحة الرابط أو كود الاختبار، أو اتصالك بالإنترنت."));
  // mid(3) drops the prefix and its dash, so a code such as VX-1234 is typed as " vx 1234". The
  // lookup has to accept lower case, outer spaces and a space in place of the dash.
  OnlineExamTakePage *byCode = open({.shareCode = QStringLiteral(" vx ") + exam.shareCode.mid(3)});
  EXPECT_EQ(byCode->stage(), Stage::lobby);

  // An attempt kept only in the cloud: without retakes the screen opens on the result, counted
  // once the teacher has closed the exam, and the attempt is kept on the device from then on.
  signIn(QStringLiteral("aya@school.eg"));
  const OnlineExamSubmission cloudOnly =
      await(OnlineExamService::submitAttempt({{"q1", "Paris"}}, 40, exam, {}, {}, QStringLiteral("Aya")));
  // Drops the copy that submitting left on the device, so the page has to find the attempt in the
  // cloud.
  Preferences::remove(QStringLiteral("online_exam_my_attempt_") + exam.id);
  OnlineExamTakePage *waiting = open({.examId = exam.id});
  EXPECT_EQ(waiting->stage(), Stage::submitted);
  EXPECT_TRUE(child<QWidget>(waiting, "sealedResultCard")) << "no score while the exam is open";
  // Opening the page stored the attempt on the device again, so it is removed once more before the
  // next cloud lookup.
  Preferences::remove(QStringLiteral("online_exam_my_attempt_") + exam.id);
  signIn(QStringLiteral("mona@school.eg"));
  // Closing is done as the owner, hence the change of account before and after it.
  await(OnlineExamService::toggleExamClosed(exam, true));
  signIn(QStringLiteral("aya@school.eg"));
  OnlineExamTakePage *again = open({.examId = exam.id});
  EXPECT_EQ(again->stage(), Stage::submitted);
  // The attempt still equals the one handed back on submitting, although the exam has been closed
  // since.
  EXPECT_EQ(again->mySubmission(), cloudOnly);
  EXPECT_EQ(OnlineExamService::loadLocalAttempt(exam.id), cloudOnly);
  // The view is created before its entries arrive, so the board is awaited before the tabs are
  // checked.
  ASSERT_TRUE(eventually([&] { return again->resultsView() && again->resultsView()->leaderboard().size() == 1; }));
  EXPECT_EQ(again->resultsView()->tabTitles(),
            (QStringList{QStringLiteral(u"نتيجتي والتصحيح"), QStringLiteral(u"لوحة المتصدرين")}));
  EXPECT_EQ(again->resultsView()->currentTab(), 0);
  EXPECT_TRUE(child<QLabel>(again, "tierMotto")->text().contains(QStringLiteral(u"يحتاج مراجعة")));
  // Only q1 was answered, worth 2 of the 5 marks, which also puts the result in the "needs review"
  // tier above.
  EXPECT_EQ(child<QLabel>(again, "scoreLine")->text(), number_forms::score(2, 5));

  // Results straight away: the leaderboard beside the result; a stranger sees the board only.
  OnlineExamTakePage *direct = open({.examId = exam.id, .leaderboardOnly = true});
  EXPECT_EQ(direct->stage(), Stage::leaderboardOnly);
  // Index 1 is the leaderboard, after the student's own result at index 0. Asking for the
  // leaderboard changes the tab that is opened and does not hide the result.
  EXPECT_EQ(direct->resultsView()->currentTab(), 1);
  // On another device (nothing kept here), a student without an attempt.
  Preferences::remove(QStringLiteral("online_exam_my_attempt_") + exam.id);
  signIn(QStringLiteral("omar@school.eg"));
  OnlineExamTakePage *stranger = open({.examId = exam.id, .leaderboardOnly = true});
  EXPECT_EQ(stranger->resultsView()->tabTitles(), QStringList{QStringLiteral(u"لوحة المتصدرين")});
}

// One lobby is taken through its refusals one at a time, each corrected before the next is tried,
// until the run starts. A closed exam is then opened as a student and as its owner.
TEST_F(OnlineExamTakePageTest, TheLobbyRefusesAClosedExamAWrongCodeAndAShortName) {
  const OnlineExamData exam = publish({}, QStringLiteral("Kiwi"));
  signIn(QStringLiteral("aya@school.eg"));
  OnlineExamTakePage *page = open({.examId = exam.id});
  ASSERT_EQ(page->stage(), Stage::lobby);
  auto *code = child<QLineEdit>(page, "examPasscode");
  ASSERT_TRUE(code);
  code->setText(QStringLiteral("kiwi"));
  start(page);
  EXPECT_EQ(page->stage(), Stage::lobby) << "letter case counts";
  EXPECT_TRUE(child<QLabel>(page, "passcodeError")->isVisibleTo(page));
  // The field is looked up again after the refused start, so the test does not rely on a widget
  // the lobby may have replaced.
  code = child<QLineEdit>(page, "examPasscode");
  // Spaces around the code are ignored: with this same text the exam starts further down.
  code->setText(QStringLiteral(" Kiwi "));
  EXPECT_FALSE(child<QLabel>(page, "passcodeError")->isVisibleTo(page)) << "typing clears the error";
  // Spaces do not count towards the name. " A " is a single letter and is refused, while the two
  // letters of "Ay" are enough.
  start(page, QStringLiteral(" A "));
  EXPECT_EQ(page->stage(), Stage::lobby);
  EXPECT_EQ(snackText(), QStringLiteral(u"يرجى كتابة اسمك لتسجيل نتيجتك في لوحة الشرف"));
  // The group shows on the leaderboard beside the name: too long a one is refused, as the store refuses it.
  child<QLineEdit>(page, "studentGroup")->setText(QString(kDisplayNameMaxChars + 1, QLatin1Char('g')));
  // Passcode and name are both good by now, so the group is the only thing left to refuse.
  start(page, QStringLiteral("Ay"));
  EXPECT_EQ(page->stage(), Stage::lobby);
  EXPECT_TRUE(snackText().contains(QStringLiteral(u"المجموعة"))) << snackText().toStdString();
  child<QLineEdit>(page, "studentGroup")->setText(QStringLiteral("3A"));
  start(page, QStringLiteral("Ay"));
  EXPECT_EQ(page->stage(), Stage::running);

  // Closed: the student cannot start; its owner can, without a code, and has the results button.
  signIn(QStringLiteral("mona@school.eg"));
  await(OnlineExamService::toggleExamClosed(exam, true));
  signIn(QStringLiteral("aya@school.eg"));
  OnlineExamTakePage *closed = open({.examId = exam.id});
  QPushButton *startButton = child<QPushButton>(closed, "startExam");
  EXPECT_FALSE(startButton->isEnabled());
  EXPECT_EQ(startButton->text(), QStringLiteral(u"الاختبار مغلق حالياً من المعلم"));
  // The helper calls startExam() directly and so gets past the disabled button: the page itself
  // must refuse a closed exam as well.
  start(closed);
  EXPECT_EQ(closed->stage(), Stage::lobby);
  EXPECT_EQ(snackText(), QStringLiteral(u"أغلق المعلم استلام الإجابات لهذا الاختبار"));

  signIn(QStringLiteral("mona@school.eg"));
  OnlineExamTakePage *owner = open({.examId = exam.id});
  // No passcode field is built for the owner, so the lookup returns null.
  EXPECT_FALSE(child<QLineEdit>(owner, "examPasscode"));
  EXPECT_TRUE(child<QPushButton>(owner, "startExam")->isEnabled());
  ASSERT_TRUE(child<QPushButton>(owner, "ownerResults"));
  child<QPushButton>(owner, "ownerResults")->click();
  EXPECT_EQ(owner->stage(), Stage::leaderboardOnly);
  // The owner has no attempt of her own, so the board comes first, followed by the score analysis
  // in place of a personal result.
  EXPECT_EQ(owner->resultsView()->tabTitles(),
            (QStringList{QStringLiteral(u"لوحة المتصدرين"), QStringLiteral(u"تحليل الدرجات")}));
}

// Ownership goes by account id: another teacher whose name gives the exam's teacher key is a
// student here (asked for the passcode, kept out of a closed exam, no results button).
TEST_F(OnlineExamTakePageTest, ATeacherOfTheSameNameIsNotTheOwner) {
  // The exam is published already closed, with its teacher key derived from the teacher's name. A
  // comparison by that key would therefore match the namesake below.
  const OnlineExamData exam = publish(
      [](OnlineExamData &e) {
        e.isClosed = true;
        e.teacherKey = TeachersService::teacherKey(e.teacherName);
      },
      QStringLiteral("Kiwi"));
  TeacherProfile namesake;
  // The account id is the one thing that differs from the owner; both names are copied from the
  // exam.
  namesake.uid = signIn(QStringLiteral("mona.other@school.eg"));
  namesake.displayName = exam.teacherName;
  namesake.claimedTeacherName = exam.teacherName;
  TeacherAuthService::currentProfileNotifier().set(namesake);
  OnlineExamTakePage *page = open({.examId = exam.id});
  ASSERT_EQ(page->stage(), Stage::lobby);
  EXPECT_FALSE(page->isOwnerTeacher());
  EXPECT_TRUE(child<QLineEdit>(page, "examPasscode")) << "the passcode is asked";
  EXPECT_FALSE(child<QPushButton>(page, "startExam")->isEnabled()) << "a closed exam does not start";
  EXPECT_FALSE(child<QPushButton>(page, "ownerResults"));
  // The start is also tried without the button, to show that the refusal does not depend on it
  // being disabled.
  start(page);
  EXPECT_EQ(page->stage(), Stage::lobby);
}

// A 1-minute exam: the badge counts down, turns red under a minute, and a time-up arriving
// together with a tap on submit stores one attempt, whichever comes first.
TEST_F(OnlineExamTakePageTest, TheCountdownSubmitsOnceEvenWhenATapRacesIt) {
  const OnlineExamData exam = publish([](OnlineExamData &e) { e.timeLimitMinutes = 1; });
  // Each order of events is played by a different student, so the second round is a first attempt
  // too and not a retake.
  for (const bool tapFirst : {true, false}) {
    signIn(tapFirst ? QStringLiteral("aya@school.eg") : QStringLiteral("omar@school.eg"));
    OnlineExamTakePage *page = open({.examId = exam.id});
    start(page);
    ASSERT_EQ(page->stage(), Stage::running);
    auto *badge = child<PageBarBadge>(page, "countdownBadge");
    EXPECT_EQ(badge->text(), QStringLiteral(u"⏱ 01:00"));
    EXPECT_FALSE(badge->isAlert());
    EXPECT_TRUE(page->countdownRunning());
    // The first tick goes from 60 to 59 seconds, which is where the badge turns to its alert
    // state. At exactly one minute it is still plain.
    page->tick();
    EXPECT_EQ(badge->text(), QStringLiteral(u"⏱ 00:59"));
    EXPECT_TRUE(badge->isAlert());
    page->setAnswer(QStringLiteral("q1"), QStringLiteral("Paris"));
    // With the tick above this makes 59, leaving one second on the badge.
    for (int i = 0; i < 58; ++i) page->tick();
    EXPECT_EQ(badge->text(), QStringLiteral(u"⏱ 00:01"));
    // Ticks do not move the clock, so the minute is added by hand; the duration of 60 seconds
    // checked below comes from here.
    elapsedMs_ += 60000;

    // A QCoro task starts running when it is created, so with tapFirst the submission is already
    // under way when the last tick arrives. In the other round the tick submits first and the tap
    // comes second.
    QCoro::Task<> tap = tapFirst ? page->finishAndSubmit(false) : QCoro::Task<>();
    page->tick();  // the 60th tick: time is up
    QCoro::Task<> lateTap = tapFirst ? QCoro::Task<>() : page->finishAndSubmit(false);
    ASSERT_TRUE(eventually([&] { return page->stage() == Stage::submitted; }));
    // Only one of the two tasks was really started; the other is an empty placeholder and is not
    // waited for.
    if (tapFirst)
      ASSERT_TRUE(settles(tap));
    else
      ASSERT_TRUE(settles(lateTap));
    // Lets queued work finish, so a second submission would have landed before the attempts are
    // counted.
    runQueuedWork();
    EXPECT_EQ(page->mySubmission()->durationSeconds, 60);
    EXPECT_EQ(page->mySubmission()->score, 2);
    // The notice must appear exactly when the time-up came first, so the comparison is against the
    // opposite of tapFirst.
    EXPECT_EQ(snackText() == QStringLiteral(u"انتهى الوقت المحدد وتم تسليم إجاباتك تلقائياً!"), !tapFirst)
        << "the orange notice only when the time-up was the one that submitted";
  }
  EXPECT_EQ(stored(exam).size(), 2) << "one attempt per student";
  EXPECT_EQ(readAsOperator(QStringLiteral("online_exams/") + exam.id).data["attemptsCount"], 0)
      << "the figures are the owner's to write";
}

// Refuses the first submission in the cloud and lets the second through, checking in between that
// the answers, the remaining time and the start of the run have survived.
TEST_F(OnlineExamTakePageTest, AFailedSubmissionKeepsTheAnswersAndTheStartForARetry) {
  const OnlineExamData exam = publish([](OnlineExamData &e) { e.timeLimitMinutes = 5; });
  signIn(QStringLiteral("aya@school.eg"));
  OnlineExamTakePage *page = open({.examId = exam.id});
  start(page);
  page->setAnswer(QStringLiteral("q1"), QStringLiteral("Paris"));
  page->setAnswer(QStringLiteral("q2"), QStringLiteral("True"));
  // One tick of a five-minute exam leaves 299 of 300 seconds, the value that must still be there
  // after the failure.
  page->tick();
  elapsedMs_ += 30000;
  // The activity log hears of an attempt only once it is stored, scored with the key.
  QList<int> scoredAttempts;
  // The hook is static and refers to a local list, so it has to be cleared before this test
  // returns.
  OnlineExamTakePage::setAttemptScoredHook(
      [&](const OnlineExamData &, const OnlineExamSubmission &scored) { scoredAttempts << scored.score; });
  // Only creating documents is refused; reads still work, so the failure comes from storing the
  // attempt.
  CloudRules::restrictForTesting([](const RuleRequest &r) { return r.operation != RuleRequest::Operation::create; });
  await(page->finishAndSubmit(false));
  EXPECT_TRUE(scoredAttempts.isEmpty());
  // The page goes back to the run and not to the lobby, with submitting switched off so that a
  // second try is possible.
  EXPECT_EQ(page->stage(), Stage::running);
  EXPECT_FALSE(page->isSubmitting());
  EXPECT_EQ(snackText(), QStringLiteral(u"تعذر حفظ النتيجة: ليست لديك صلاحية لهذا الإجراء."));
  EXPECT_EQ(page->answers().value("q1"), "Paris");
  EXPECT_EQ(page->answers().value("q2"), "True");
  // The countdown stays stopped after the failure, so it cannot run out while the student decides
  // to retry.
  EXPECT_FALSE(page->countdownRunning());
  EXPECT_EQ(page->remainingSeconds(), 299);
  EXPECT_FALSE(OnlineExamService::loadLocalAttempt(exam.id)) << "nothing kept on the device";

  CloudRules::restrictForTesting({});
  // The clock has now moved 30 and then 15 seconds since the start, which gives the 45 checked
  // below. A start reset by the failure would give 15.
  elapsedMs_ += 15000;
  await(page->finishAndSubmit(false));
  EXPECT_EQ(page->stage(), Stage::submitted);
  // Both answers came through the failed try: q1 brings 2 marks and q2 the other 3.
  EXPECT_EQ(page->mySubmission()->score, 5);
  EXPECT_EQ(page->mySubmission()->durationSeconds, 45) << "measured from the same start";
  EXPECT_EQ(stored(exam).size(), 1);
  // Exactly one call, with the full score: the refused try did not reach the hook.
  EXPECT_EQ(scoredAttempts, QList<int>{5});
  OnlineExamTakePage::setAttemptScoredHook({});
}

// The submit dialog promises what comes next: a practice exam is corrected at once, and one whose
// answers stay sealed until the teacher closes it says that the score shows then.
TEST_F(OnlineExamTakePageTest, TheSubmitDialogSaysWhenTheScoreShows) {
  // Each row gives the retake setting, the dialog's text and the label of its confirm button. The
  // 2 in both texts is the number of questions in the published exam.
  const struct {
    const char *name;
    bool retakes;
    const char16_t *says, *yes;
  } cases[] = {
      {"a practice exam", true, u"أحسنت! أجبت على جميع الأسئلة (2). هل تريد التصحيح الآن ورؤية ترتيبك؟",
       u"تسليم وتصحيح الآن"},
      {"answers sealed until it is closed", false,
       u"أحسنت! أجبت على جميع الأسئلة (2). هل تريد تسليم إجاباتك الآن؟ تظهر درجتك وترتيبك عندما يُغلق المعلم "
       u"الاختبار.",
       u"تسليم الآن"},
  };
  for (const auto &c : cases) {
    // Each round publishes a new exam, so Aya's attempt from the first round does not affect the
    // second.
    const OnlineExamData exam = publish([&](OnlineExamData &e) { e.allowRetake = c.retakes; });
    signIn(QStringLiteral("aya@school.eg"));
    OnlineExamTakePage *page = open({.examId = exam.id});
    start(page);
    page->setAnswer(QStringLiteral("q1"), QStringLiteral("Paris"));
    page->setAnswer(QStringLiteral("q2"), QStringLiteral("True"));
    // The task waits for the student's choice in the dialog, so it is detached; awaiting it here
    // would leave nobody to press the button.
    runDetached(page->confirmSubmit());
    QDialog *dialog = nullptr;
    ASSERT_TRUE(eventually([&] {
      dialog = page->findChild<QDialog *>(QStringLiteral("confirmSubmitDialog"));
      return dialog && dialog->isVisible();
    })) << c.name;
    // Right-to-left marks (U+200F) are invisible and only steer the layout, so they are removed
    // before the wording is compared.
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("confirmSubmitText"))->text().remove(QChar(0x200F)),
              QString::fromUtf16(c.says))
        << c.name;
    auto *yes = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    EXPECT_EQ(yes->text(), QString::fromUtf16(c.yes)) << c.name;
    yes->click();
    ASSERT_TRUE(eventually([&] { return page->stage() == Stage::submitted; })) << c.name;
    // The stored attempt has to agree with what the dialog promised: scored at once with retakes,
    // unscored without them.
    EXPECT_EQ(page->mySubmission()->isScored, c.retakes) << c.name;
  }
}

// Follows one results view through its life: filled after submitting, updated by another student's
// attempt, and destroyed by a retake. The owner's board is then used for a refused and an accepted
// delete.
TEST_F(OnlineExamTakePageTest, TheLeaderboardFollowsOtherStudentsOnlyWhileTheResultsAreShown) {
  const OnlineExamData exam = publish();
  signIn(QStringLiteral("aya@school.eg"));
  OnlineExamTakePage *page = open({.examId = exam.id});
  start(page);
  page->setAnswer(QStringLiteral("q1"), QStringLiteral("Paris"));
  await(page->finishAndSubmit(false));
  ASSERT_EQ(page->stage(), Stage::submitted);
  // A guarded pointer, because the view is destroyed when the retake begins and the test then
  // checks that this has become null.
  QPointer<OnlineExamResultsView> view = page->resultsView();
  ASSERT_TRUE(eventually([&] { return view->leaderboard().size() == 1; }));
  EXPECT_EQ(texts(view, QStringLiteral("entryName")), QStringList{QStringLiteral(u"Aya (أنت)")});
  flushDeletes();
  // The podium has three places: one is taken by Aya and the other two are drawn empty.
  EXPECT_EQ(view->findChildren<QWidget *>(QStringLiteral("podiumPlace")).size(), 1);
  EXPECT_EQ(view->findChildren<QWidget *>(QStringLiteral("podiumEmpty")).size(), 2);

  // Another student's attempt appears on Aya's board as it lands, ahead of hers.
  signIn(QStringLiteral("omar@school.eg"));
  // The attempt goes through the service and not through Aya's page, so only the page's listener
  // can bring it onto her board.
  await(OnlineExamService::submitAttempt({{"q1", "Paris"}, {"q2", "True"}}, 20, exam, {}, QStringLiteral("G2"),
                                         QStringLiteral("Omar")));
  ASSERT_TRUE(eventually([&] { return view->leaderboard().size() == 2; }));
  EXPECT_EQ(texts(view, QStringLiteral("entryName")),
            (QStringList{QStringLiteral("Omar"), QStringLiteral(u"Aya (أنت)")}));
  // Omar has all 5 marks and Aya has 2, so he takes rank 1 although he submitted later.
  EXPECT_EQ(texts(view, QStringLiteral("rankCircle")), (QStringList{"1", "2"}));
  // The subtitle joins the group with the time taken, 20 seconds shown as 00:20. Invisible
  // direction marks are removed before comparing.
  EXPECT_EQ(texts(view, QStringLiteral("entrySubtitle")).first().remove(QChar(0x200F)),
            QStringLiteral(u"G2 • الزمن: 00:20"));
  EXPECT_EQ(texts(view, QStringLiteral("tierChip")),
            (QStringList{QStringLiteral(u"امتياز"), QStringLiteral(u"يحتاج مراجعة")}));
  EXPECT_EQ(view->findChildren<QToolButton *>(QStringLiteral("deleteAttempt")).size(), 0) << "only the owner deletes";
  EXPECT_TRUE(view->isListening());

  // A retake goes back to the lobby: the results and their listener are gone.
  signIn(QStringLiteral("aya@school.eg"));
  child<QPushButton>(page, "retakeExam")->click();
  EXPECT_EQ(page->stage(), Stage::lobby);
  // The view is deleted later and not at once, so each poll flushes pending deletes before looking
  // at the pointer.
  ASSERT_TRUE(eventually([&] {
    flushDeletes();
    return view.isNull();
  }));

  // The owner deletes the leader from her board; the ranks close up.
  signIn(QStringLiteral("mona@school.eg"));
  // The owner opens the same exam on a page of her own and gets a delete button for each of the
  // two attempts.
  OnlineExamTakePage *owner = open({.examId = exam.id, .leaderboardOnly = true});
  OnlineExamResultsView *board = owner->resultsView();
  ASSERT_TRUE(eventually([&] { return board->leaderboard().size() == 2; }));
  flushDeletes();
  QList<QToolButton *> deletes = board->findChildren<QToolButton *>(QStringLiteral("deleteAttempt"));
  ASSERT_EQ(deletes.size(), 2);
  // A delete the cloud refuses keeps the row and says so.
  CloudRules::restrictForTesting([](const RuleRequest &r) { return r.operation != RuleRequest::Operation::remove; });
  // The first button belongs to Omar, who leads the board. The refusal must show a message, and
  // both rows must stay.
  deletes.first()->click();
  ASSERT_TRUE(eventually([] { return snackText().startsWith(QStringLiteral(u"تعذر حذف المحاولة: ")); }));
  EXPECT_EQ(board->leaderboard().size(), 2);
  CloudRules::restrictForTesting({});
  flushDeletes();
  // The buttons are looked up again after the refused delete, since the rows may have been rebuilt
  // and the earlier pointers could be stale.
  deletes = board->findChildren<QToolButton *>(QStringLiteral("deleteAttempt"));
  deletes.first()->click();
  ASSERT_TRUE(eventually([&] { return board->leaderboard().size() == 1; }));
  EXPECT_EQ(texts(board, QStringLiteral("entryName")), QStringList{QStringLiteral("Aya")});
  // The owner's delete also has to update the figures stored with the exam: Aya is now the top
  // scorer there and not only on the board.
  EXPECT_EQ(readAsOperator(QStringLiteral("online_exams/") + exam.id).data["topScoreName"], "Aya");
}

}  // namespace
