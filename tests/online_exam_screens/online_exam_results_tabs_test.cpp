// The student's result tab and the teacher's analytics tab, built from an exam, an attempt and
// the live list: what each shows for a result, the certificate and honour-board hand-offs, the
// class figures, the grade sheet, and closing an exam from its analytics.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "ai_teacher/ai_smart_teacher_page.h"
#include "online_exam_screens/online_exam_honor_handoff.h"
#include "online_exam_screens/online_exam_pdf_exports.h"
#include "online_exam_screens/online_exam_result_review_tab.h"
#include "online_exam_screens/online_exam_result_tabs.h"
#include "online_exam_screens/online_exam_teacher_analytics_tab.h"
#include "online_exams/online_exam_class_figures.h"
#include "online_exam_screens/online_exam_screen_test.h"
#include "online_exams/online_exam_service.h"
#include "pdf_readback.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/platform_services.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "support/fake_ai_proxy.h"
#include "support/fake_printing.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "worksheets/certificate_records.h"
#include "worksheets/certificates_and_honor_board_page.h"

namespace {

// Feeds hand-made submissions and one exam into the two result tabs and the helpers behind them,
// then checks the widgets, texts and shared files that come out. A submission made here is already
// scored and lasts 75 seconds; its percent is given apart from its score, so a boundary such as
// 79.9 can be set directly. The fixture keeps one exam and one built tab at a time: a test changes
// the exam's settings first, builds the tab, and looks its parts up by object name. Saved files
// reach a fake printer, where their name and bytes can be read back.
OnlineExamSubmission attempt(const QString &id, int score, int total, double percent,
                             QMap<QString, QString> answers = {}) {
  OnlineExamSubmission s;
  s.id = id;
  s.studentName = QStringLiteral("Student ") + id;
  s.isScored = true;
  s.score = score;
  s.totalMarks = total;
  s.percent = percent;
  s.durationSeconds = 75;
  s.answers = std::move(answers);
  return s;
}

// The tab under test is owned here and not by the navigator, so the fixture has to drop it itself.
// The exam is a plain value that tests change freely, since each test gets a new fixture.
class ResultTabsTest : public OnlineExamScreenTest {
 protected:
  void SetUp() override {
    // Comes before the install below, because showScreens installs a set of services of its own,
    // without the fake printer. A scale of 1.0 leaves the screens' timers at their normal speed.
    showScreens(1.0);
    printing_ = std::make_shared<FakePrinting>();
    PlatformServices services;
    // This is a new set of services, so the cloud goes into it again beside the printer.
    Cloud::installInto(services);
    services.printing = printing_;
    Platform::install(services);
    // This exam is only held in memory; the test that needs a stored one publishes its own. The
    // share code is fixed because it turns up in the expected file names.
    exam_ = examBy(QStringLiteral("owner"));
    exam_.shareCode = QStringLiteral("VX-1234");
    exam_.questions[0].explanationAr = QStringLiteral(u"باريس هي العاصمة");
  }
  // The tab goes first, while the window and the services still stand. Resetting the clock ends
  // the fixed time of the certificate test, which would otherwise reach the tests after it.
  void TearDown() override {
    tab_.reset();
    Clock::resetForTesting();
    closeScreens();
  }

  // Builds the student's tab for one attempt. The new tab is built before reset deletes the old
  // one, and every pointer into the old one is dead afterwards, so parts must be looked up again
  // after each call.
  QWidget *review(const OnlineExamSubmission &s, const QList<OnlineExamSubmission> &board,
                  std::function<void()> retake = {}) {
    tab_.reset(online_exam_result_review::build(
        {.exam = exam_, .mySubmission = s, .leaderboard = board, .retake = std::move(retake)}));
    return tab_.get();
  }
  // Builds the teacher's tab in the same slot as review does. The fixture's exam is used unless
  // another is passed, as when closing has to work on a stored one.
  QWidget *analytics(const QList<OnlineExamSubmission> &board, std::function<void(const OnlineExamData &)> changed = {},
                     const std::optional<OnlineExamData> &exam = std::nullopt) {
    tab_.reset(online_exam_teacher_analytics::build(
        {.exam = exam.value_or(exam_), .leaderboard = board, .examChanged = std::move(changed)}));
    return tab_.get();
  }
  // The score card's pill of the rank, if shown.
  static QLabel *rankPill(QWidget *tab) {
    // The object name alone does not tell the rank's pill from others of that name, so the text
    // decides.
    for (QLabel *pill : tab->findChildren<QLabel *>(QStringLiteral("whitePill")))
      if (pill->text().contains(QStringLiteral(u"الترتيب"))) return pill;
    return nullptr;
  }
  // Searches the whole tree below root and gives null when nothing matches. The default type is
  // enough to ask whether a part exists; naming a type gives access to its text or its click.
  template <typename T = QWidget>
  static T *child(QWidget *root, const QString &name) {
    return root->findChild<T *>(name);
  }
  OnlineExamData exam_;
  std::shared_ptr<FakePrinting> printing_;
  std::unique_ptr<QWidget> tab_;
};

TEST_F(ResultTabsTest, TheScoreCardFollowsTheResultAndTheExamsSettings) {
  // The certificate starts at exactly 80: 79.9 gets none, and its motto is a step lower too. The
  // retake button needs retakes allowed and an open exam, so the second case loses it by being
  // closed and the third by the setting.
  struct Case {
    const char *name;
    double percent;
    bool allowRetake, isClosed;
    bool certificate, retake;
    const char16_t *motto;
  };
  const QList<Case> cases = {
      {"eighty", 80, true, false, true, true, u"أداء متميز ⭐"},
      {"just below", 79.9, true, true, false, false, u"مستوى طيب 👍"},
      {"no retakes", 95, false, false, true, false, u"بطل متفوق 👑"},
  };
  for (const Case &c : cases) {
    exam_.allowRetake = c.allowRetake;
    exam_.isClosed = c.isClosed;
    // The retake handler is given in every case, so a missing button can only come from the exam's
    // settings.
    QWidget *tab = review(attempt("me", 4, 5, c.percent), {}, [] {});
    EXPECT_EQ(child(tab, "certificateButton") != nullptr, c.certificate) << c.name;
    EXPECT_EQ(child(tab, "retakeExam") != nullptr, c.retake) << c.name;
    EXPECT_TRUE(child<QLabel>(tab, "tierMotto")->text().contains(QString::fromUtf16(c.motto))) << c.name;
  }
  EXPECT_EQ(child<QLabel>(review(attempt("me", 18, 20, 90), {}), "scoreLine")->text(),
            QStringLiteral("18 / 20  (90%)"));
}

TEST_F(ResultTabsTest, TheRankComesFromTheLiveListOnly) {
  const OnlineExamSubmission me = attempt("me", 3, 5, 60);
  // The student stands third of four here. The place is read from this list, so cutting the
  // student out of it, or emptying it, must take the pill away and not show a guessed place.
  const QList<OnlineExamSubmission> board = {attempt("a", 5, 5, 100), attempt("b", 4, 5, 80), me,
                                             attempt("c", 1, 5, 20)};
  QLabel *pill = rankPill(review(me, board));
  ASSERT_NE(pill, nullptr);
  EXPECT_TRUE(pill->text().contains(QStringLiteral(u"الترتيب: #3 من 4")));
  EXPECT_EQ(rankPill(review(me, board.mid(0, 2))), nullptr) << "not in the list: no rank";
  EXPECT_EQ(rankPill(review(me, {})), nullptr) << "before the first live list";

  // The certificate carries the live rank, or none outside the list.
  const OnlineExamSubmission best = attempt("b", 4, 5, 80);
  // Student b is second in the list, hence R2. The 80 percent is just enough for the button to
  // exist; the attempt with 60 would have none to click.
  child<QPushButton>(review(best, board), "certificateButton")->click();
  ASSERT_TRUE(eventually([&] { return !printing_->sharedBytes.isEmpty(); }));
  EXPECT_TRUE(readBack(printing_->sharedBytes)->text(0).contains(QStringLiteral("-R2"))) << "the serial names the rank";

  bool retook = false;
  // Retakes are switched on explicitly, as the button depends on the setting and the click below
  // needs it.
  exam_.allowRetake = true;
  child<QPushButton>(review(me, board, [&] { retook = true; }), "retakeExam")->click();
  EXPECT_TRUE(retook);
}

TEST_F(ResultTabsTest, TheCorrectedAnswersShowWhatTheTeacherAllows) {
  // q1 is answered wrong, q2 is not answered.
  OnlineExamSubmission wrong = attempt("me", 0, 5, 0, {{"q1", "Cairo"}});
  // The helper leaves the question counts alone, so the count is set here to match the exam's two
  // questions.
  wrong.totalQuestions = 2;
  QWidget *tab = review(wrong, {});
  ASSERT_NE(child(tab, "remedialCard"), nullptr);
  QWidget *first = child(tab, "reviewCard1");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->property("correct").toBool());
  EXPECT_EQ(child<QLabel>(first, "modelAnswer")->text(), QStringLiteral(u"الإجابة النموذجية: Paris"));
  EXPECT_EQ(child<QLabel>(first, "explanation")->text(), QStringLiteral(u"💡 الشرح: باريس هي العاصمة"));
  EXPECT_NE(child(first, "askAiButton"), nullptr);
  EXPECT_EQ(child<QLabel>(child(tab, "reviewCard2"), "givenAnswer")->text(), QStringLiteral(u"إجابتك: لم تتم الإجابة"));

  // Small letters do not matter: paris counts as Paris. Both counts are 2, so nothing is left to
  // practise and the remedial card must be gone, and a right card offers neither the model answer
  // nor the AI teacher.
  OnlineExamSubmission full = attempt("me", 5, 5, 100, {{"q1", "paris"}, {"q2", "True"}});
  full.correctCount = full.totalQuestions = 2;
  tab = review(full, {});
  EXPECT_EQ(child(tab, "remedialCard"), nullptr);
  EXPECT_TRUE(child(tab, "reviewCard1")->property("correct").toBool());
  EXPECT_EQ(child(child(tab, "reviewCard1"), "askAiButton"), nullptr);
  EXPECT_EQ(child(child(tab, "reviewCard1"), "modelAnswer"), nullptr);

  // The same wrong attempt as before, so only the setting can explain that a notice now stands
  // where the cards and the remedial card were.
  exam_.showAnswersAfterSubmit = false;
  tab = review(wrong, {});
  EXPECT_NE(child(tab, "answersHidden"), nullptr);
  EXPECT_EQ(child(tab, "remedialCard"), nullptr);
  EXPECT_EQ(child(tab, "reviewCard1"), nullptr);
}

// The question on a corrected card stands out from the card in either theme, also after a switch
// while the results are open.
TEST_F(ResultTabsTest, TheCardsQuestionStaysReadableInTheDarkTheme) {
  QWidget *tab = review(attempt("me", 0, 5, 0, {{"q1", "Cairo"}}), {});
  // The contrast is measured from a picture of the card, so the tab needs a real size and a
  // finished layout first.
  tab->resize(700, 900);
  tab->show();
  QWidget *card = child(tab, "reviewCard1");
  auto *prompt = child<QLabel>(card, "questionPrompt");
  ASSERT_TRUE(card && prompt);
  // The widest gap in brightness between the card and the question's letters.
  const auto contrast = [&] {
    const QImage shown = card->grab().toImage();
    const QRect area = prompt->geometry();
    // One pixel inside the label's corner is taken as the card's ground, which holds as long as no
    // letter reaches that corner. Grey values run from 0 to 255, so a gap above 120 is nearly half
    // the range.
    const int paper = qGray(shown.pixel(area.left() + 1, area.top() + 1));
    int widest = 0;
    for (int y = area.top(); y < area.bottom(); ++y)
      for (int x = area.left(); x < area.right(); ++x)
        widest = std::max(widest, std::abs(qGray(shown.pixel(x, y)) - paper));
    return widest;
  };
  EXPECT_GT(contrast(), 120);
  AppTheme::apply(*qApp, true);
  EXPECT_GT(contrast(), 120) << "switched to dark while shown";
  // The first tab had to change its colours while open; this one picks them at build time. The old
  // card and prompt died with the old tab, so both are fetched anew.
  tab = review(attempt("me", 0, 5, 0, {{"q1", "Cairo"}}), {});
  tab->resize(700, 900);
  tab->show();
  card = child(tab, "reviewCard1");
  prompt = child<QLabel>(card, "questionPrompt");
  EXPECT_GT(contrast(), 120) << "built in the dark theme";
  // The theme belongs to the whole application, so it is set back to light here.
  AppTheme::apply(*qApp, false);
}

TEST_F(ResultTabsTest, AskingTheAiTeacherOpensItWithTheQuestion) {
  EXPECT_EQ(online_exam_result_review::aiTeacherPrompt(exam_.questions[0]),
            QStringLiteral(
                u"اشرح لي هذا السؤال في اللغة الإنجليزية بالتفصيل مع القاعدة:\nPrompt q1\nالإجابة الصحيحة: Paris"));
  // The proxy and its answer must be in place before the click, since the page it opens asks
  // without waiting for the user.
  FakeAiProxy proxy;
  proxy.answerText(QStringLiteral("Paris is the capital of France."));
  QWidget *tab = review(attempt("me", 0, 5, 0, {{"q1", "Cairo"}}), {});
  child<QPushButton>(child(tab, "reviewCard1"), "askAiButton")->click();
  auto *page = qobject_cast<AiSmartTeacherPage *>(navigator_->current());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->userRole(), QStringLiteral(u"طالب"));
  // The AI teacher sends the question by itself once it is shown.
  const QString prompt = online_exam_result_review::aiTeacherPrompt(exam_.questions[0]);
  ASSERT_TRUE(eventually([&] {
    for (const AiChatMessage &m : page->messages())
      if (m.isUser && m.text == prompt) return true;
    return false;
  }));
  // The proxy is a local and is destroyed at the end of this body, before TearDown closes the
  // page, so the reply has to be finished by then.
  ASSERT_TRUE(eventually([&] { return !page->isBusy(); }));
}

TEST_F(ResultTabsTest, TheCertificateNamesAPlaceAmongTheFirstTenOnly) {
  // The certificate carries the current date, so the clock is held still to make that line
  // predictable.
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
  const OnlineExamSubmission me = attempt("me", 18, 20, 90);
  struct Case {
    std::optional<int> rank;
    const char16_t *achievement;
  };
  // Rank 3 is written into the achievement, while rank 11 and no rank both leave the score alone.
  // The rank field keeps the 11 all the same: the limit of ten touches only the wording.
  for (const Case &c :
       QList<Case>{{3, u"المركز #3 • 18/20 (90%)"}, {11, u"18/20 (90%)"}, {std::nullopt, u"18/20 (90%)"}}) {
    const CertificateBatchConfig config = online_exam_pdf_exports::certificateConfig(exam_, me, c.rank);
    ASSERT_EQ(config.recipients.size(), 1);
    EXPECT_EQ(config.recipients[0].achievement, QString::fromUtf16(c.achievement));
    EXPECT_EQ(config.recipients[0].rank, c.rank) << "the builder still shows a rank above ten";
    EXPECT_EQ(config.recipients[0].scoreText, QStringLiteral("18 / 20"));
    EXPECT_EQ(config.recipients[0].percentText, QStringLiteral("90%"));
    EXPECT_EQ(config.dateText, QStringLiteral("2026/03/07"));
    EXPECT_EQ(config.institution, QStringLiteral("Tarnavelo"));
  }
  TeacherProfile profile;
  profile.schoolName = QStringLiteral("Nile Language School");
  // Until here no profile was set and the default institution was used; now the school's name must
  // replace it. closeScreens clears the profile again.
  TeacherAuthService::currentProfileNotifier().set(profile);
  EXPECT_EQ(online_exam_pdf_exports::certificateConfig(exam_, me, 1).institution, profile.schoolName);

  const QString saved = runTask(online_exam_pdf_exports::downloadStudentCertificate(exam_, me, 1));
  EXPECT_FALSE(saved.isEmpty());
  EXPECT_EQ(printing_->sharedName, QStringLiteral("Certificate_VX-1234_Student me.pdf"));
  const auto pdf = readBack(printing_->sharedBytes);
  ASSERT_TRUE(pdf->ok);
  EXPECT_EQ(pdf->doc.pageCount(), 1);
  // Wider than high: the certificate is a landscape page.
  EXPECT_GT(pdf->doc.pagePointSize(0).width(), pdf->doc.pagePointSize(0).height());
}

TEST_F(ResultTabsTest, ClassFiguresAtTheirBoundaries) {
  // An empty class must give zeros and not divide by its count. The five tiers stay in place with
  // zeros, but the mastery list is empty.
  const OnlineExamClassFigures none = OnlineExamClassFigures::compute(exam_, {});
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.passRate, 0);
  EXPECT_EQ(none.tierCounts, QList<int>(5, 0));
  EXPECT_TRUE(none.questionMastery.isEmpty());

  // The pass mark is 50 and the percent is not rounded first, so 49.9 fails and falls into the
  // last tier; the 50 below passes.
  const OnlineExamClassFigures low = OnlineExamClassFigures::compute(exam_, {attempt("a", 2, 5, 49.9)});
  EXPECT_EQ(low.passRate, 0);
  EXPECT_EQ(low.tierCounts, (QList<int>{0, 0, 0, 0, 1}));

  // Unrounded, 89.6 stays in the second tier, 65 is in the third and 50 in the fourth. The average
  // is 204.6 / 3 = 68.2. For q1 the small letter and the trailing space are forgiven, so 2 of 3
  // are right, 67; q2 is right only for c, 33, as a missing answer counts as not right.
  const QList<OnlineExamSubmission> three = {attempt("a", 5, 5, 89.6, {{"q1", "Paris"}}),
                                             attempt("b", 3, 5, 50, {{"q1", "paris "}}),
                                             attempt("c", 4, 5, 65, {{"q2", "True"}})};
  const OnlineExamClassFigures f = OnlineExamClassFigures::compute(exam_, three);
  EXPECT_EQ(f.tierCounts, (QList<int>{0, 1, 1, 1, 0}));
  EXPECT_EQ(f.passRate, 100);
  EXPECT_NEAR(f.average, 68.2, 1e-9);
  EXPECT_EQ(f.questionMastery, (QList<int>{67, 33}));
}

TEST_F(ResultTabsTest, TheGradeSheetAndTheHonourBoardTakeTheRankedList) {
  const QList<OnlineExamSubmission> two = {attempt("a", 5, 5, 89.6), attempt("b", 2, 5, 40)};
  // The first student's 89.6 is printed as 90% but keeps the grade word below the top one, because
  // the word follows the unrounded percent. The 75 seconds become 01:15.
  EXPECT_EQ(online_exam_grade_sheet::text(exam_, two),
            QStringLiteral(
                u"🏆 لوحة شرف اختبار: Unit 1 quiz\n📚 الصف: الصف الثالث الثانوي\nإعداد: Mona\n-------------------\n"
                u"1) Student a — 5/5 (90% • جيد جداً) \u23F1\uFE0F 01:15\n"
                u"2) Student b — 2/5 (40% • يحتاج مراجعة) \u23F1\uFE0F 01:15"));

  QList<OnlineExamSubmission> many;
  // Seventeen students, from 20/20 at 100% down to 4/20 at 20%, two more than the hand-off takes.
  // Student i stands at place i + 1.
  for (int i = 0; i < 17; ++i) many << attempt(QString::number(i), 20 - i, 20, 100 - 5 * i);
  many[0].studentGroup = QStringLiteral(u"  مجموعة السبت ");
  const online_exam_honor_handoff::Handoff h = online_exam_honor_handoff::build(exam_, many);
  // The certificates' group line is the exam's grade, also for a student who typed a group.
  EXPECT_EQ(h.recipients[0].group, exam_.gradeTitle);
  EXPECT_EQ(h.recipients[1].group, exam_.gradeTitle);
  EXPECT_EQ(online_exam_pdf_exports::certificateConfig(exam_, many[0], 1).recipients[0].group, exam_.gradeTitle);
  ASSERT_EQ(h.recipients.size(), 15);
  ASSERT_EQ(h.entries.size(), 15);
  EXPECT_EQ(h.contextTitle, QStringLiteral(u"Unit 1 quiz (الصف الثالث الثانوي)"));
  EXPECT_EQ(h.recipients[1].achievement, QStringLiteral(u"المركز #2 • 19/20 (95%)"));
  EXPECT_EQ(h.recipients[14].rank, 15);
  // Exactly 90% earns the top grade word, which the 89.6 of the grade sheet above did not.
  EXPECT_EQ(h.entries[2], (HonorBoardEntry{3, QStringLiteral("Student 2"), QStringLiteral("18/20 (90%)"),
                                           QStringLiteral(u"امتياز")}));

  child<QPushButton>(analytics(many), "honorBoardButton")->click();
  auto *studio = qobject_cast<CertificatesAndHonorBoardPage *>(navigator_->current());
  ASSERT_NE(studio, nullptr);
  EXPECT_EQ(studio->currentTab(), 1);
}

TEST_F(ResultTabsTest, AnEmptyClassLeavesOnlyClosingEnabled) {
  QWidget *tab = analytics({});
  EXPECT_TRUE(child<QPushButton>(tab, "toggleClosedButton")->isEnabled());
  for (const char *name : {"shareGradesButton", "classRemedialButton", "honorBoardButton"})
    EXPECT_FALSE(child<QPushButton>(tab, name)->isEnabled()) << name;
  EXPECT_EQ(child<QLabel>(child(tab, "countBox"), "value")->text(), "0");
  EXPECT_EQ(child<QLabel>(child(tab, "averageBox"), "value")->text(), "0%");
  EXPECT_EQ(child<QLabel>(child(tab, "passRateBox"), "value")->text(), "0%");
  // The part is left out altogether, since without submissions there is no mastery to draw.
  EXPECT_EQ(child(tab, "questionDifficulty"), nullptr);
}

TEST_F(ResultTabsTest, OnlyTheOwnerClosesTheExamFromItsAnalytics) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  // Published while its owner is signed in, because closing is judged by the account that is
  // signed in at the click.
  const OnlineExamData stored = await(OnlineExamService::publishExam(examBy(mona), QString()));
  std::optional<OnlineExamData> changed;
  const auto taken = [&](const OnlineExamData &e) { changed = e; };

  signIn(QStringLiteral("other@school.eg"));
  // Another teacher still has a button to click; the refusal comes as a message afterwards. The
  // handler must stay uncalled, or its receiver would take the exam as closed.
  child<QPushButton>(analytics({}, taken, stored), "toggleClosedButton")->click();
  ASSERT_TRUE(eventually([] { return snackText().startsWith(QStringLiteral(u"تعذر تغيير حالة الاختبار: ")); }));
  EXPECT_FALSE(changed);

  signIn(QStringLiteral("mona@school.eg"));
  // Built again from the same still open exam, so the toggle means closing. The handler delivers
  // the changed exam, and the fetch below shows that the change was stored and not just made in
  // memory.
  child<QPushButton>(analytics({}, taken, stored), "toggleClosedButton")->click();
  ASSERT_TRUE(eventually([&] { return changed.has_value(); }));
  EXPECT_TRUE(changed->isClosed);
  const auto reread = await(OnlineExamService::fetchExamById(stored.id));
  ASSERT_TRUE(reread);
  EXPECT_TRUE(reread->isClosed);
}

TEST_F(ResultTabsTest, TheClassWorksheetIsSavedUnderTheShareCode) {
  // The worksheet is made after the click returns, so the bytes are waited for before the name is
  // read.
  child<QPushButton>(analytics({attempt("a", 2, 5, 40, {{"q1", "Cairo"}})}), "classRemedialButton")->click();
  ASSERT_TRUE(eventually([&] { return !printing_->sharedBytes.isEmpty(); }));
  EXPECT_EQ(printing_->sharedName, QStringLiteral("Class_Remedial_VX-1234.pdf"));
}

}  // namespace
