// The bank and assignments page: its tabs by mode, the bank's changes saved at once, and a
// coded dictation taken on the teacher's own device whose result shows on its card and goes
// on to the honour board.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "assignments/custom_teacher_bank_service.h"
#include "assignments/interactive_assignment_service.h"
#include "assignments_screens/assignment_honor_hand_over.h"
#include "assignments_screens/assignment_results_sheet.h"
#include "assignments_screens/teacher_bank_and_assignments_page.h"
#include "community/community_fixture.h"
#include "platform/core/number_forms.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "services/gemini_proxy_service.h"
#include "support/fake_ai_proxy.h"
#include "support/qt_events.h"
#include "support/waits.h"
#include "worksheets/vocabulary_dictation_page.h"

namespace {

// Drives the bank and assignments page through its own calls, then compares the messages, buttons
// and cards it shows with what the stored bank and the fake AI proxy hold. The fixture sets up a
// Navigator as the root around each test, so that a launched exercise has a stack to open on and
// can be closed again. A teacher's page loads on its own time, so the tests wait for isLoading()
// to turn false before they act on it. The closing test needs no page: it passes hand-made results
// straight to the functions that prepare honour board entries and certificates.
class BankAndAssignmentsPageTest : public CommunityTest {
 protected:
  void SetUp() override {
    CommunityTest::SetUp();
    navigator_ = std::make_unique<Navigator>();
    // The blank screen is the bottom of the stack: a depth() of 1 later means that nothing was
    // opened over it.
    navigator_->push(new QWidget);
    Navigator::setRoot(navigator_.get());
  }
  void TearDown() override {
    // The root is a plain pointer to what navigator_ owns, so it is cleared first; the other order
    // would leave it pointing at a destroyed object for a moment.
    Navigator::setRoot(nullptr);
    navigator_.reset();
    CommunityTest::TearDown();
  }
  // Gives the text of the latest message, or an empty string before one was shown. A later message
  // replaces it, so each expectation has to be read before the next action.
  static QString snackText() { return SnackBar::lastShown() ? SnackBar::lastShown()->text : QString(); }
  std::unique_ptr<Navigator> navigator_;
};

// Fills in the three fields that the ranking reads and leaves the others at their defaults. A
// total of 0 is let through, as the ranking test needs one.
AssignmentResultEntry pageEntry(const QString &name, int score, int total) {
  AssignmentResultEntry e;
  e.studentName = name;
  e.score = score;
  e.total = total;
  return e;
}

TEST_F(BankAndAssignmentsPageTest, TabsFollowTheModeAndTheInitialTabIsClamped) {
  // Tab 5 does not exist, so the page opens on its last tab, 1, instead of failing or showing
  // none.
  TeacherBankAndAssignmentsPage teacher({.initialTab = 5});
  ASSERT_TRUE(eventually([&] { return !teacher.isLoading(); }));
  EXPECT_EQ(teacher.currentTab(), 1);
  EXPECT_NE(teacher.findChild<QTabBar *>(QStringLiteral("bankTabs")), nullptr);
  TeacherBankAndAssignmentsPage student({.initialTab = 0, .studentMode = true});
  EXPECT_EQ(student.findChild<QTabBar *>(QStringLiteral("bankTabs")), nullptr);
  EXPECT_EQ(student.findChild<QPushButton *>(QStringLiteral("createAssignmentButton")), nullptr);

  // A student gives a name before any look-up.
  student.codeField()->setText(QStringLiteral("ab2cd3"));
  // The code is filled in but the name is still empty, so this message shows that the name is
  // checked before the look-up.
  runTask(student.joinAssignmentByCode());
  EXPECT_EQ(snackText(), QStringLiteral(u"من فضلك اكتب اسمك أولاً قبل الدخول للواجب."));
  student.nameField()->setText(QStringLiteral("Sara"));
  // With a name the join goes on to the look-up. This test creates no assignment, so the code
  // matches none, and the depth stays at 1 because no exercise opens.
  runTask(student.joinAssignmentByCode());
  EXPECT_EQ(snackText(), QStringLiteral(u"لم يتم العثور على واجب بهذا الكود."));
  EXPECT_EQ(navigator_->depth(), 1);
}

TEST_F(BankAndAssignmentsPageTest, BankChangesAreSavedAtOnceAndExtractionSaysHowItWent) {
  FakeAiProxy proxy;
  TeacherBankAndAssignmentsPage page({.initialTab = 0});
  ASSERT_TRUE(eventually([&] { return !page.isLoading(); }));
  auto *exportButton = page.findChild<QPushButton *>(QStringLiteral("exportButton"));
  // With an empty bank there is nothing to export: the button is off, though its label still
  // carries the count.
  EXPECT_FALSE(exportButton->isEnabled());
  EXPECT_EQ(exportButton->text(), QStringLiteral(u"تصدير PDF (0)"));
  CustomTeacherQuestion q;
  q.id = QStringLiteral("myq_1");
  q.prompt = QStringLiteral("Typed by hand");
  q.answer = QStringLiteral("A");
  page.addQuestion(q);
  // The third question answers C3 while its options are A3 and B3, so it is dropped and the
  // message gives the reason. The two others are kept.
  proxy.answerText(QString::fromUtf8(
      R"({"questions":[{"kind":"rewrite","prompt":"P1","answer":"A1"},
          {"kind":"mcq","prompt":"P2","options":["A2","B2"],"answer":"A2"},
          {"kind":"mcq","prompt":"P3","options":["A3","B3"],"answer":"C3"}]})"));
  runTask(page.extractFromText(QStringLiteral("A lesson text.")));
  EXPECT_EQ(snackText(),
            QStringLiteral(u"تم استخراج وحفظ سؤالان في بنكك الخاص. تُرك سؤال واحد من رد الذكاء الاصطناعي لأن"
                           u" الإجابة ليست بين الخيارات."));
  // The store is polled, since the save may end after the call does. One question typed by hand
  // and two extracted make 3.
  ASSERT_TRUE(eventually([] { return CustomTeacherBankService::readBank().questions.size() == 3; }));
  // Extracted questions go in front of those already there, so P1 comes before the one typed by
  // hand.
  EXPECT_EQ(CustomTeacherBankService::readBank().questions.first().prompt, QStringLiteral("P1"));
  proxy.answerText(QStringLiteral("sorry, no JSON"));
  runTask(page.extractFromText(QStringLiteral("Another text.")));
  EXPECT_EQ(snackText(), QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي سؤالاً صالحاً (نص السؤال وإجابته)، فلم يُضف"
                                        u" شيء إلى بنكك. حاول مرة أخرى."));
  // A service that fails is told as a failing service, not as a lost connection.
  proxy.answerRaw("down", 500);
  runTask(page.extractFromText(QStringLiteral("Another text.")));
  // The message is the shared reason for a server error followed by the page's own ending, which
  // says that the bank is unchanged.
  EXPECT_EQ(snackText(), GeminiProxyService::failureReason(GeminiFailure::serverError) +
                             QStringLiteral(u" لم يُضف شيء إلى بنكك؛ حاول مجدداً."));
  // Closing the server makes the request fail to connect at all, unlike the 500 above, which was
  // still an answer. Only this case tells the teacher to look at the connection.
  proxy.endpoint().server().close();
  runTask(page.extractFromText(QStringLiteral("Another text.")));
  EXPECT_EQ(snackText(), QStringLiteral(u"تعذر الاستخراج حالياً؛ تأكد من الاتصال وحاول مجدداً."));
  // None of the three failed extractions added or lost a question.
  EXPECT_EQ(page.bank().size(), 3);
  // Index 2 is the last of the three. The removal reaches the store without a separate save, and
  // the export label follows it down to 2.
  page.removeQuestion(2);
  ASSERT_TRUE(eventually([] { return CustomTeacherBankService::readBank().questions.size() == 2; }));
  EXPECT_EQ(page.findChild<QPushButton *>(QStringLiteral("exportButton"))->text(), QStringLiteral(u"تصدير PDF (2)"));
}

// Twenty thousand questions are more than the bank tab holds: nothing is added or saved, and the
// teacher reads why; a paste longer than a request carries is refused before it is sent.
TEST_F(BankAndAssignmentsPageTest, AnExtractionPastWhatTheBankHoldsAddsNothing) {
  FakeAiProxy proxy;
  TeacherBankAndAssignmentsPage page({.initialTab = 0});
  ASSERT_TRUE(eventually([&] { return !page.isLoading(); }));
  QStringList items;
  for (int i = 0; i < 20000; ++i) items << QStringLiteral(R"({"prompt":"Q%1","answer":"A"})").arg(i);
  proxy.answerText(QStringLiteral(R"({"questions":[)") + items.join(QLatin1Char(',')) + QStringLiteral("]}"));
  runTask(page.extractFromText(QStringLiteral("A lesson text.")));
  EXPECT_TRUE(snackText().contains(QStringLiteral(u"أطول مما تتسع له هذه الشاشة"))) << snackText().toStdString();
  // The same items cut to the first 31 get past the refusal for length, but the list is still too
  // long, and this time the message names its count.
  proxy.answerText(QStringLiteral(R"({"questions":[)") + items.mid(0, 31).join(QLatin1Char(',')) +
                   QStringLiteral("]}"));
  runTask(page.extractFromText(QStringLiteral("A lesson text.")));
  EXPECT_TRUE(snackText().contains(QStringLiteral(u"قائمة من 31 عنصر"))) << snackText().toStdString();
  EXPECT_TRUE(page.bank().isEmpty());
  EXPECT_TRUE(CustomTeacherBankService::readBank().questions.isEmpty());

  // The two extractions above have already sent requests, so the count is noted here and compared,
  // not expected to be 0.
  const int asked = proxy.requestCount();
  // One character over twenty thousand is refused on the page itself, so the proxy sees no further
  // request.
  runTask(page.extractFromText(QString(20001, u'w')));
  EXPECT_TRUE(snackText().startsWith(QStringLiteral(u"النص الملصوق أطول من المسموح"))) << snackText().toStdString();
  EXPECT_EQ(proxy.requestCount(), asked);
}

// A bank stored before it had a bound opens at once with its newest cards and says how many it
// holds; a full bank takes no more questions, and an extraction that would not fit adds none.
TEST_F(BankAndAssignmentsPageTest, ABankOfThousandsOpensAtOnceAndAFullBankTakesNoMore) {
  FakeAiProxy proxy;
  const auto bankOf = [](int count) {
    QList<CustomTeacherQuestion> questions;
    for (int i = 0; i < count; ++i) {
      CustomTeacherQuestion q;
      q.id = QStringLiteral("q_%1").arg(i);
      q.prompt = QStringLiteral("Question %1").arg(i);
      q.answer = QStringLiteral("A");
      questions << q;
    }
    return questions;
  };
  // Written through the service, which does not apply the page's limit of 1000. That is how the
  // test gets a stored bank larger than the page would let a teacher build.
  runTask(CustomTeacherBankService::saveQuestions(bankOf(20000)));
  {
    TeacherBankAndAssignmentsPage page({.initialTab = 0});
    ASSERT_TRUE(eventually([&] { return !page.isLoading(); }));
    // Only 100 cards are built for the 20000 questions, which keeps opening quick; the note beside
    // them gives the full number.
    EXPECT_EQ(page.findChildren<QWidget *>(QStringLiteral("questionCard")).size(), 100);
    auto *note = page.findChild<QLabel *>(QStringLiteral("bankShownNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QStringLiteral("20000"))) << note->text().toStdString();
    // The bank is already over 1000, so the question is refused with the limit named. The older
    // questions are not cut down to fit: the size stays at 20000 below.
    page.addQuestion(bankOf(1).front());
    EXPECT_TRUE(snackText().contains(QStringLiteral(u"أكثر ما يتسع له 1000 سؤال"))) << snackText().toStdString();
    runTask(page.extractFromText(QStringLiteral("A lesson text.")));
    EXPECT_EQ(proxy.requestCount(), 0) << "a full bank is told before anything is sent";
    EXPECT_EQ(page.bank().size(), 20000);
  }
  // A bank of 999 has one place left and the reply brings two questions. As 999 + 2 = 1001 is over
  // 1000, both are refused; the first is not squeezed in alone.
  runTask(CustomTeacherBankService::saveQuestions(bankOf(999)));
  TeacherBankAndAssignmentsPage page({.initialTab = 0});
  ASSERT_TRUE(eventually([&] { return !page.isLoading(); }));
  proxy.answerText(QString::fromUtf8(R"({"questions":[{"kind":"rewrite","prompt":"P1","answer":"A1"},
      {"kind":"rewrite","prompt":"P2","answer":"A2"}]})"));
  runTask(page.extractFromText(QStringLiteral("A lesson text.")));
  EXPECT_TRUE(snackText().contains(QStringLiteral(u"فلم يُضف سؤالان"))) << snackText().toStdString();
  EXPECT_EQ(CustomTeacherBankService::readBank().questions.size(), 999);
}

// No FakeAiProxy is made in this test, and that is what leaves the AI service without a set-up.
TEST_F(BankAndAssignmentsPageTest, WithoutAiSetUpTheExtractionSaysSoAndSendsNothing) {
  TeacherBankAndAssignmentsPage page({.initialTab = 0});
  ASSERT_TRUE(eventually([&] { return !page.isLoading(); }));
  runTask(page.extractFromText(QStringLiteral("A lesson text.")));
  EXPECT_EQ(snackText(), GeminiProxyService::notConfiguredMessage());
  // The busy state has to end on this early way out too, not only after a reply.
  EXPECT_FALSE(page.isExtracting());
  EXPECT_TRUE(page.bank().isEmpty());
}

TEST_F(BankAndAssignmentsPageTest, ACodedDictationOnTheTeachersDeviceRecordsItsResult) {
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  TeacherBankAndAssignmentsPage page({.initialTab = 1});
  ASSERT_TRUE(eventually([&] { return !page.isLoading(); }));
  // A title of spaces alone counts as blank, so the page puts its default title in its place.
  runTask(page.createAssignment({.title = QStringLiteral("  "),
                                 .taskType = AssignmentTaskType::dictation,
                                 .gradeId = QStringLiteral("p4"),
                                 .unitNumber = 1}));
  ASSERT_EQ(page.assignments().size(), 1);
  // Taken as a copy, so its code stays usable after the page's list changes with the recorded
  // result.
  const InteractiveAssignmentData created = page.assignments().first();
  EXPECT_EQ(created.title, QStringLiteral(u"واجب تفاعلي"));
  EXPECT_EQ(snackText(), QStringLiteral(u"تم إنشاء كود الواجب بنجاح: ") + created.code);

  // The teacher tries it with a student's name: a result is recorded under the code.
  page.codeField()->setText(created.code.toLower() + QLatin1Char(' '));
  page.nameField()->setText(QStringLiteral("Sara Adel"));
  // A QPointer turns null when the screen is deleted, which is how the test later knows that the
  // exercise is gone.
  QPointer<VocabularyDictationPage> dictation;
  // Connected before the join, because the signal comes while the join is under way and would
  // otherwise be missed.
  QObject::connect(&page, &TeacherBankAndAssignmentsPage::launched,
                   [&](QWidget *screen) { dictation = qobject_cast<VocabularyDictationPage *>(screen); });
  // The code was typed in lower case with a trailing space, so the join works only because the
  // look-up tidies it. The task is kept and not waited for here: the exercise has to be worked
  // through and closed first.
  auto joined = page.joinAssignmentByCode();
  ASSERT_TRUE(eventually([&] { return dictation && !dictation->isLoading(); }));
  dictation->chooseMode(DictationPracticeMode::oralFlashcards);
  while (!dictation->practice().finished()) dictation->recordOralResult(true);
  // resultDelivered() is empty until the delivery has ended and then says whether it succeeded.
  // The wait is for an answer, and the next line checks that the answer is true.
  ASSERT_TRUE(eventually([&] { return dictation->resultDelivered().has_value(); }));
  EXPECT_TRUE(*dictation->resultDelivered());
  // The dictation has to be on top, or pop() would take another screen away.
  ASSERT_EQ(navigator_->current(), dictation.data());
  ASSERT_TRUE(navigator_->pop());
  // Runs the deletions that Qt has put off, so that the pointer can be checked at once.
  flushDeletes();
  ASSERT_TRUE(dictation.isNull());
  ASSERT_TRUE(settles(joined));
  // The result is in the page's list once the join has ended, with no reload asked for by the
  // test.
  ASSERT_EQ(page.assignments().first().results.size(), 1);
  const AssignmentResultEntry result = page.assignments().first().results.first();
  EXPECT_EQ(result.studentName, QStringLiteral("Sara Adel"));
  EXPECT_EQ(result.total, 10);
  QWidget *card = page.findChild<QWidget *>(QStringLiteral("assignmentCard_") + created.code);
  EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("assignmentMeta"))->text().endsWith(QStringLiteral(u"تسليم واحد")),
            true);

  // A tap on the card itself, away from its buttons, opens its results as the results button does.
  page.resize(900, 700);
  page.show();
  // A simulated click needs a window that is really on screen, hence the size, the show and the
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  // The point lies 6 pixels in from the card's top left corner, clear of its buttons.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(6, 6));
  AssignmentResultsSheet *sheet = nullptr;
  // The sheet opens after the click has returned, so the search is repeated; the assignment inside
  // it keeps the sheet that was found.
  ASSERT_TRUE(eventually([&] { return (sheet = page.findChild<AssignmentResultsSheet *>()) != nullptr; }));
  EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("resultScore"))->text(),
            number_forms::fraction(10, 10) + number_forms::percentAfter(100));
}

TEST(AssignmentHonorHandOver, ResultsAreRankedWithTheirPercentagesAndLabels) {
  InteractiveAssignmentData a;
  a.title = QStringLiteral("HW");
  a.gradeId = QStringLiteral("prep1");
  a.unitNumber = 4;
  // The order is mixed on purpose, and Zero has a higher bare score than Two (3 against 2), so
  // ranking by score instead of percentage would show.
  a.results = {pageEntry(QStringLiteral("Zero"), 3, 0), pageEntry(QStringLiteral("Two"), 2, 3),
               pageEntry(QStringLiteral("Top"), 17, 20)};
  const QList<HonorBoardEntry> entries = assignment_honor_hand_over::honorEntries(a);
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0].name, QStringLiteral("Top"));
  EXPECT_EQ(entries[0].scoreText, number_forms::fraction(17, 20) + number_forms::percentAfter(85));
  EXPECT_EQ(entries[0].gradeLabel, QStringLiteral(u"امتياز"));
  // 2 of 3 is 66.67%, rounded to 67. Top's 17 of 20 gives 85, which earns a different label.
  EXPECT_EQ(entries[1].scoreText, number_forms::fraction(2, 3) + number_forms::percentAfter(67));
  EXPECT_EQ(entries[1].gradeLabel, QStringLiteral(u"متفوق"));
  // With a total of 0 there is nothing to divide by, so the entry counts as 0% and still stays on
  // the list.
  EXPECT_EQ(entries[2].scoreText, number_forms::fraction(3, 0) + number_forms::percentAfter(0))
      << "no total sorts last at 0%";
  const QList<CertificateRecipient> recipients = assignment_honor_hand_over::recipients(a);
  // The recipients follow the same ranking, so index 1 is Two. Place and percentage are written
  // into the achievement text, and the separate rank stays unset.
  EXPECT_EQ(recipients[1].achievement, QStringLiteral(u"المركز #2 • 67%"));
  EXPECT_EQ(recipients[1].group, QStringLiteral(u"الصف الأول الإعدادي (English 7) • الوحدة 4"));
  EXPECT_FALSE(recipients[1].rank);
}

}  // namespace
