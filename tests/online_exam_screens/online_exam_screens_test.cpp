// The teacher's and the student's roads through the online exam screens: compose and publish,
// share, list, close and reopen; join by code or link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QWheelEvent>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "online_exam_screens/online_exam_builder_page.h"
#include "online_exam_screens/online_exam_feed_card.h"
#include "online_exam_screens/online_exam_join_by_code_sheet.h"
#include "online_exam_screens/online_exam_take_route.h"
#include "online_exam_screens/online_exams_manager_page.h"
#include "online_exams/online_exam_service.h"
#include "online_exam_screens/online_exam_screen_test.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/detached_task.h"
#include "platform/core/json.h"
#include "platform/core/number_forms.h"
#include "platform/core/platform_services.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/bottom_sheet_overlay.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/wheel_to_page.h"
#include "support/cloud_seed.h"
#include "support/fake_ai_proxy.h"
#include "support/pull_down.h"
#include "support/qt_events.h"
#include "support/row_drop.h"
#include "support/waits.h"
#include "curriculum/question_bank_hub_service.h"
#include "platform/core/asset_bundle.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {

// Walks the exam screens as a user would: pushes a page on the navigator, fills fields and clicks
// buttons found by object name, then waits for the outcome to show. Opening an exam ends in the
// fixture's route handler, which only records the request for the test to read. Where a test must
// know a share code, it fixes the draw behind it. Both outlive a test, so TearDown takes them
// back. A closed sheet can stay in the widget tree for a while, so tests wait until it is gone
// before they look up the next one by name.
class OnlineExamScreensTest : public OnlineExamScreenTest {
 protected:
  void SetUp() override {
    // A hundredth of the normal time, so that animations and delays do not hold up the waits.
    showScreens(0.01);
    wheel_to_page::install(*qApp);  // as the app does at start-up
    drag_scroll::install(*qApp);
    // The handler captures this fixture, so it must not stay installed after the fixture is gone;
    // TearDown replaces it with an empty one.
    online_exam_take_route::install([this](const OnlineExamTakeRequest &request) { opened_.append(request); });
  }
  void TearDown() override {
    online_exam_take_route::install({});
    // An empty function gives up the fixed draw, which would otherwise hand the same code to later
    // tests.
    OnlineExamService::setCodeDrawForTesting({});
    closeScreens();
  }

  // Signs in and puts the profile in two places: the seeded cloud record and the notifier that the
  // screens read. The uid is returned because examBy needs it to make an exam of this teacher.
  QString signInTeacher() {
    QString uid = signIn(QStringLiteral("mona@school.eg"));
    TeacherProfile profile;
    profile.uid = uid;
    // The name the exams of examBy show.
    profile.displayName = QStringLiteral("Mona");
    seedTeacherProfile(uid, profile.displayName);
    TeacherAuthService::currentProfileNotifier().set(profile);
    return uid;
  }
  // Waits until a widget of this name is both present and visible, as sheets and rebuilt lists
  // appear only after some turns of the event loop. The result is null if no such widget turns up,
  // so callers assert on it before use.
  template <typename T = QWidget>
  T *shown(const char *name) {
    T *found = nullptr;
    eventually([&] { return (found = navigator_->findChild<T *>(QString::fromLatin1(name))) && found->isVisible(); });
    return found;
  }
  // A null root gives null and no crash in the search itself, but the callers click the result at
  // once, so the button must exist.
  QPushButton *buttonIn(QWidget *root, const char *name) {
    return root ? root->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
  }
  // Pending deletions are run on each try, because an overlay that is already dismissed would
  // still be found among the children until then.
  bool noSheet() {
    return eventually([&] {
      flushDeletes();
      return navigator_->findChildren<BottomSheetOverlay *>().isEmpty();
    });
  }
  QList<OnlineExamTakeRequest> opened_;
};

TEST_F(OnlineExamScreensTest, ATeacherPublishesSharesAndListsTheExam) {
  const QString mona = signInTeacher();
  auto *builder = new OnlineExamBuilderPage;
  navigator_->push(builder);
  EXPECT_EQ(builder->selectedGradeTitle(), QStringLiteral(u"الصف الثالث الثانوي"));
  EXPECT_EQ(builder->selectedBankGradeId(), "sec3");
  EXPECT_EQ(builder->visibility(), "public");
  EXPECT_EQ(builder->timeLimitMinutes(), 10);

  // An empty exam is refused with the builder's message, and nothing is stored.
  buttonIn(builder, "publishExam")->click();
  ASSERT_TRUE(
      eventually([&] { return snackText() == QStringLiteral(u"أضف سؤالاً واحداً على الأقل من بنك الأسئلة أو يدوياً"); }));

  builder->setQuestions(examBy(mona).questions);
  // The blanks around the passcode are typed on purpose: the sheet must show it trimmed.
  builder->findChild<QLineEdit *>(QStringLiteral("passcode"))->setText(QStringLiteral(" lemon "));
  // The draw is added to 1000, so 7 gives VX-1007. Without a fixed draw the code could not be
  // named below.
  OnlineExamService::setCodeDrawForTesting([](int) { return 7; });
  buttonIn(builder, "publishExam")->click();
  QWidget *sheet = shown("onlineExamShareSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("shareCode"))->text(), "VX-1007");
  // Right after publishing the teacher still sees what was typed; the store holds no form of it.
  EXPECT_TRUE(sheet->findChild<QLabel *>(QStringLiteral("passcodeRow"))->text().endsWith(QStringLiteral("lemon")));
  buttonIn(sheet, "copyCode")->click();
  EXPECT_EQ(Clipboard::text(), "VX-1007");
  buttonIn(sheet, "copyLink")->click();
  // Only the start of the link is compared, since the exam's id is made at publishing and not
  // known here.
  EXPECT_TRUE(Clipboard::text().startsWith(QStringLiteral("tarnavelo://open?examId=")));
  buttonIn(sheet, "shareInvitation")->click();
  ASSERT_TRUE(eventually([] { return Clipboard::text().contains(QStringLiteral("VX-1007")); }));
  BottomSheet::dismiss(sheet);
  ASSERT_TRUE(noSheet());
  // Depth 1 is the blank page that showScreens pushed, so the builder has left the stack.
  ASSERT_TRUE(eventually([&] { return navigator_->depth() == 1; })) << "the builder closes after sharing";

  auto *manager = new OnlineExamsManagerPage;
  navigator_->push(manager);
  ASSERT_TRUE(eventually([&] { return !manager->isLoading() && manager->exams().size() == 1; }));
  const OnlineExamData exam = manager->exams().front();
  EXPECT_EQ(exam.shareCode, "VX-1007");
  // What comes back from the store has no readable passcode, just the mark that one was sealed.
  // The questions are missing from the listed exam for the same reason, though two were published.
  EXPECT_FALSE(exam.passcode.has_value());
  EXPECT_TRUE(exam.passcodeSealed);
  EXPECT_TRUE(exam.questions.isEmpty()) << "its questions lie apart, behind the code";
  QWidget *card = manager->findChild<QWidget *>(QStringLiteral("examCard_") + exam.id);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->findChild<QLabel *>(QStringLiteral("examLine"))
                  ->text()
                  .contains(QStringLiteral(u"0 طالب • المتصدر: لا يوجد بعد")));

  // Closing is the analytics tab's; the list shows a closed exam as closed once it loads again.
  EXPECT_EQ(card->findChild<QPushButton *>(QStringLiteral("toggleClosed")), nullptr);
  // The exam is closed through the service, behind the open page's back, so the list can only
  // learn of it by loading again.
  runTask(OnlineExamService::toggleExamClosed(exam, true));
  // Pulled down past its top, the list loads again.
  pullDown(manager->findChild<QWidget *>(QStringLiteral("examCard_") + exam.id));
  ASSERT_TRUE(eventually(
      [&] { return !manager->isLoading() && !manager->exams().isEmpty() && manager->exams().front().isClosed; }));
  // Loading again builds new cards, so the earlier pointer must not be used any more.
  card = manager->findChild<QWidget *>(QStringLiteral("examCard_") + exam.id);
  EXPECT_NE(card->findChild<QLabel *>(QStringLiteral("closedBadge")), nullptr);

  // The results button goes through the same route as taking an exam; the flag for the leaderboard
  // alone is what tells the two apart.
  buttonIn(manager->findChild<QWidget *>(QStringLiteral("examCard_") + exam.id), "examResults")->click();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_TRUE(opened_.front().leaderboardOnly);
  EXPECT_EQ(opened_.front().examId, exam.id);
}

// Nothing of an exam is kept before it is published: the way back asks before it drops a title,
// a message or a question, and leaves an untouched builder at once.
TEST_F(OnlineExamScreensTest, TheWayBackAsksBeforeAnUnpublishedDraftIsDropped) {
  const QString mona = signInTeacher();
  // Goes back, answers the question with the named button and tells whether the page was left.
  const auto goBackAnswering = [this](const char *button) {
    auto leaving = navigator_->popAsking();
    QPushButton *found = nullptr;
    eventually([&] {
      // Looks through all widgets of the application, so it does not matter where the dialog
      // hangs. Hidden ones are skipped, since a dialog answered earlier may not be deleted yet.
      for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(button) && w->isVisible()) found = qobject_cast<QPushButton *>(w);
      return found != nullptr;
    });
    if (!found) return std::optional<bool>();
    found->click();
    // The task ends only after the question is answered, so it is awaited after the click; running
    // it to its end before would block on the open question.
    if (!settles(leaving)) return std::optional<bool>();
    return std::optional<bool>(runTask(std::move(leaving)));
  };
  auto *untouched = new OnlineExamBuilderPage;
  navigator_->push(untouched);
  EXPECT_TRUE(runTask(navigator_->popAsking())) << "nothing typed: no question";

  // One kind of content per case, so that each of the three is shown to be enough for the question
  // by itself.
  const struct {
    const char *made;
    std::function<void(OnlineExamBuilderPage *)> make;
  } drafts[] = {
      {"a title",
       [](OnlineExamBuilderPage *b) {
         b->findChild<QLineEdit *>(QStringLiteral("examTitle"))->setText(QStringLiteral(u"اختبار الوحدة"));
       }},
      {"a message",
       [](OnlineExamBuilderPage *b) {
         b->findChild<QPlainTextEdit *>(QStringLiteral("postText"))->setPlainText(QStringLiteral(u"أبطالي"));
       }},
      {"a question", [&](OnlineExamBuilderPage *b) { b->setQuestions(examBy(mona).questions); }},
  };
  for (const auto &draft : drafts) {
    auto *builder = new OnlineExamBuilderPage;
    navigator_->push(builder);
    draft.make(builder);
    // Cancel comes first and must keep both the page and its draft: the second way back on the
    // same builder asks again, which it would not do if the draft were lost.
    EXPECT_EQ(goBackAnswering("cancelButton"), std::optional<bool>(false)) << draft.made;
    EXPECT_EQ(navigator_->current(), builder) << draft.made;
    EXPECT_EQ(goBackAnswering("confirmButton"), std::optional<bool>(true)) << draft.made;
    EXPECT_EQ(navigator_->depth(), 1) << draft.made;
  }
}

// A wheel turned over the grade list goes on to the page, also right after a grade was chosen
// there (the list keeps the focus then).
TEST_F(OnlineExamScreensTest, TheWheelOverTheGradeListLeavesTheGradeAsChosen) {
  auto *builder = new OnlineExamBuilderPage;
  navigator_->push(builder);
  auto *grade = builder->findChild<QComboBox *>(QStringLiteral("examGrade"));
  ASSERT_NE(grade, nullptr);
  // The focus matters: a combo box that holds it is the case in which the wheel would change the
  // entry.
  grade->setFocus();
  const QString chosen = grade->currentText();
  // One notch is 120. Both directions are tried, because a list standing at its first or last
  // entry could not move one way in any case.
  for (const int delta : {-120, 120, -120}) {
    const QPointF at(grade->width() / 2.0, grade->height() / 2.0);
    QWheelEvent wheel(at, grade->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grade, &wheel);
    // An event left unaccepted is free to go on to the page. Both this and the unchanged grade are
    // needed, since a swallowed wheel would leave the grade alone too but stop the page from
    // scrolling.
    EXPECT_FALSE(wheel.isAccepted());
  }
  EXPECT_EQ(grade->currentText(), chosen);
  EXPECT_EQ(builder->selectedGradeTitle(), chosen);
}

TEST_F(OnlineExamScreensTest, AStudentJoinsByCodeOrLinkAndAWrongCodeSaysSo) {
  const QString mona = signInTeacher();
  // With 1000 added, this draw makes the code VX-4829, which one of the cases types in a loose
  // form.
  OnlineExamService::setCodeDrawForTesting([](int) { return 3829; });
  const OnlineExamData stored = await(OnlineExamService::publishExam(examBy(mona), QString()));
  // The student side runs without an account, so the teacher who published is signed out first.
  await(Cloud::auth().signOut());

  // An empty error stands for an input that must open the exam. Blanks alone are told apart from a
  // code that nobody has, and vx 4829, in small letters and with a space for the dash, must still
  // find VX-4829.
  const struct {
    QString input;
    QString error;
  } cases[] = {
      {QStringLiteral("   "), QStringLiteral(u"يرجى إدخال الكود أو الرابط أولاً")},
      {QStringLiteral("VX-1111"), QStringLiteral(u"لم يتم العثور على اختبار بهذا الكود أو الرابط")},
      {QStringLiteral("vx 4829"), {}},
      {stored.appDeepLink(), {}},
  };
  for (const auto &c : cases) {
    // Emptied for each case, so that a size of 1 means this input opened the exam and not an
    // earlier one.
    opened_.clear();
    auto task = OnlineExamJoinByCodeSheet::show(navigator_.get());
    auto *sheet = shown<OnlineExamJoinByCodeSheet>("onlineExamJoinSheet");
    ASSERT_NE(sheet, nullptr);
    sheet->findChild<QLineEdit *>(QStringLiteral("examCodeInput"))->setText(c.input);
    buttonIn(sheet, "openExam")->click();
    if (c.error.isEmpty()) {
      // On success the sheet closes by itself and its task ends. After an error it stays open with
      // its message, so the other branch has to dismiss it before the task can end.
      ASSERT_TRUE(settles(task)) << c.input.toStdString();
      ASSERT_EQ(opened_.size(), 1) << c.input.toStdString();
      EXPECT_EQ(opened_.front().examId, stored.id);
      EXPECT_EQ(opened_.front().exam->title, stored.title);
    } else {
      ASSERT_TRUE(eventually([&] { return sheet->errorText() == c.error; })) << c.input.toStdString();
      EXPECT_TRUE(opened_.isEmpty());
      BottomSheet::dismiss(sheet);
      ASSERT_TRUE(settles(task));
    }
    ASSERT_TRUE(noSheet());
  }

  // An exam link handed to the app is looked up the same way.
  opened_.clear();
  // Takes either an id or a code, the other being empty. The list still holds one request after
  // the unknown code: a miss shows a message and opens nothing.
  runDetached(online_exam_take_route::openFound(stored.id, std::nullopt));
  ASSERT_TRUE(eventually([&] { return opened_.size() == 1; }));
  runDetached(online_exam_take_route::openFound(std::nullopt, QStringLiteral("VX-0000")));
  ASSERT_TRUE(
      eventually([&] { return snackText() == QStringLiteral(u"لم يتم العثور على اختبار بهذا الكود أو الرابط"); }));
  EXPECT_EQ(opened_.size(), 1);

  // The input's hint offers a sample link only where a web host makes one, and never ends on
  // a dangling "or".
  for (const bool withHost : {false, true}) {
    if (withHost) Config::setForTesting(Json{{"endpoints", {{"webHost", "https://app.tarnavelo.example"}}}});
    auto task = OnlineExamJoinByCodeSheet::show(navigator_.get());
    auto *sheet = shown<OnlineExamJoinByCodeSheet>("onlineExamJoinSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(
        sheet->findChild<QLineEdit *>(QStringLiteral("examCodeInput"))->placeholderText(),
        withHost ? QStringLiteral("VX-4829 or https://app.tarnavelo.example/exam?id=...") : QStringLiteral("VX-4829"));
    BottomSheet::dismiss(sheet);
    ASSERT_TRUE(settles(task));
    // The next sheet is looked up by name: this one must be gone first.
    ASSERT_TRUE(noSheet());
  }
}

TEST_F(OnlineExamScreensTest, AiQuestionsAreAddedWholeAndShownAsPlainText) {
  // Made before the builder is used, so that requests go to it and can be counted.
  FakeAiProxy proxy;
  signInTeacher();
  auto *builder = new OnlineExamBuilderPage;
  navigator_->push(builder);
  // Three items with one fit for use: TRUE is accepted in any letter case and stored as True, Not
  // true is neither of the two answers, and the third has no prompt. The message must account for
  // both that were left out.
  proxy.answerText(QStringLiteral(R"({"items": [{"prompt": "<b>Bold?</b> The sun is <script>x()</script> hot.",
      "correctAnswer": "TRUE"}, {"prompt": "Fish can fly.", "correctAnswer": "Not true"},
      {"prompt": "", "correctAnswer": "True"}]})"));
  // The task of the sheet lasts as long as the sheet is open, so it runs detached while the test
  // works in it.
  runDetached(builder->openAiGeneratorSheet());
  QWidget *sheet = shown("aiQuestionSheet");
  ASSERT_NE(sheet, nullptr);
  sheet->findChild<QPushButton *>(QStringLiteral("aiGenerate"))->click();
  EXPECT_EQ(proxy.requestCount(), 0) << "no topic, no request";
  sheet->findChild<QLineEdit *>(QStringLiteral("aiTopic"))->setText(QStringLiteral("Present simple"));
  // The chips are told apart by their text. True or false has to be chosen, as the message below
  // names the rule for that kind and the request must ask for it.
  const QList<QPushButton *> kinds = sheet->findChildren<QPushButton *>();
  for (QPushButton *chip : kinds)
    if (chip->text() == QStringLiteral(u"صح وخطأ")) chip->click();
  sheet->findChild<QPushButton *>(QStringLiteral("aiGenerate"))->click();
  ASSERT_TRUE(eventually([&] { return builder->questions().size() == 1; }));
  const OnlineExamQuestion added = builder->questions()[0];
  EXPECT_EQ(added.correctAnswer, "True");
  EXPECT_EQ(added.sourceLabel, QStringLiteral(u"توليد ذكي AI"));
  EXPECT_EQ(snackText(), QStringLiteral(u"تمت إضافة سؤال واحد بالذكاء الاصطناعي. تُرك سؤالان من رد الذكاء الاصطناعي: 1"
                                        u" لأن النص أو الإجابة فارغة، و1 لأن الإجابة ليست صح أو خطأ (True / False)."));
  EXPECT_TRUE(proxy.lastPrompt().contains(QStringLiteral("trueFalse")));
  ASSERT_TRUE(noSheet());

  // The AI's words are shown as they were written, never read as markup.
  QWidget *card = shown(("questionCard_" + added.id).toLatin1().constData());
  ASSERT_NE(card, nullptr);
  auto *prompt = card->findChild<QLabel *>(QStringLiteral("questionPrompt"));
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->text().contains(QStringLiteral("<b>Bold?</b>"))) << prompt->text().toStdString();
  // Each label on the card is checked, not just the prompt, since a label left to detect its
  // format would render the bold tag in whichever field it shows.
  for (const QLabel *shownLabel : card->findChildren<QLabel *>())
    EXPECT_EQ(shownLabel->textFormat(), Qt::PlainText) << shownLabel->text().toStdString();

  // An answer with nothing whole adds nothing and says why.
  proxy.answerText(QStringLiteral(R"({"items": [{"prompt": "He ___ home yesterday.", "correctAnswer": "went",
      "options": ["go", "goes"]}]})"));
  runDetached(builder->openAiGeneratorSheet());
  sheet = shown("aiQuestionSheet");
  ASSERT_NE(sheet, nullptr);
  sheet->findChild<QLineEdit *>(QStringLiteral("aiTopic"))->setText(QStringLiteral("Past simple"));
  sheet->findChild<QPushButton *>(QStringLiteral("aiGenerate"))->click();
  // The request count is awaited with the message, so that the text read is the one for this
  // second request.
  ASSERT_TRUE(eventually([&] { return proxy.requestCount() == 2 && snackText().startsWith(u"تعذر استخدام"); }));
  EXPECT_EQ(snackText(), QStringLiteral(u"تعذر استخدام رد الذكاء الاصطناعي. تُرك سؤال واحد من رد الذكاء الاصطناعي لأن"
                                        u" الإجابة ليست بين الخيارات. لم يُضف شيء إلى الاختبار؛ حاول مرة أخرى أو"
                                        u" اختر من بنك الأسئلة"));
  EXPECT_EQ(builder->questions().size(), 1);

  // A text that is no answer at all is said as one that cannot be read.
  proxy.answerText(QStringLiteral("Sorry, I cannot help with that."));
  // The same sheet is used again with its topic still filled in: after an answer without a usable
  // question it stays open for another try.
  sheet->findChild<QPushButton *>(QStringLiteral("aiGenerate"))->click();
  // The message of the second try is still the last one shown when the click returns, so the wait
  // goes on until it has been replaced.
  ASSERT_TRUE(eventually([&] { return proxy.requestCount() == 3 && !snackText().startsWith(u"تعذر استخدام"); }));
  EXPECT_EQ(snackText(), QStringLiteral(u"وصل من خدمة الذكاء الاصطناعي رد غير مفهوم لا يمكن قراءته. حاول مرة أخرى أو"
                                        u" اختر من بنك الأسئلة."));
  EXPECT_EQ(builder->questions().size(), 1);
  BottomSheet::dismiss(sheet);
  ASSERT_TRUE(noSheet());
}

// A question dragged by its handle goes where it is dropped among the others, and a tap on its
// card opens it for editing.
TEST_F(OnlineExamScreensTest, AQuestionIsDraggedIntoPlaceAndATapOnItsCardEditsIt) {
  const QString mona = signInTeacher();
  auto *builder = new OnlineExamBuilderPage;
  navigator_->push(builder);
  builder->setQuestions(examBy(mona).questions);
  QWidget *list = shown("questionList");
  QWidget *first = shown("questionCard_q1");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->findChild<QLabel *>(QStringLiteral("dragHandle")), nullptr);

  // The row at index 1 is dropped two pixels below the top edge of the first card, which places it
  // before that card. The point has to be in the list's own coordinates, hence mapTo.
  ASSERT_TRUE(dropOn(list, *draggedRow(1), first->mapTo(list, QPoint(10, 2)))) << "the second, over the first";
  ASSERT_TRUE(eventually([&] { return builder->questions().value(0).id == u"q2"; }));
  EXPECT_EQ(builder->questions().value(1).id, "q1");
  // Looked up anew after the move. The card of q1 must now carry number 2, so the numbers follow
  // the order and are not fixed to the questions.
  QWidget *moved = shown("questionCard_q1");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->findChild<QLabel *>(QStringLiteral("questionNumber"))->text(), QStringLiteral(u"س2"));

  QTest::mouseClick(moved, Qt::LeftButton, {}, QPoint(moved->width() / 2, 3));
  QWidget *sheet = shown("manualQuestionSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->findChild<QPlainTextEdit *>(QStringLiteral("questionPrompt"))->toPlainText(), "Prompt q1");
  BottomSheet::dismiss(sheet);
  ASSERT_TRUE(noSheet());
}

TEST_F(OnlineExamScreensTest, TheBankPickerNeverAddsAQuestionTheExamHolds) {
  // The bank is read from the source tree's own assets. The service is reset after the root is
  // set, so that groups loaded by an earlier test are not reused.
  AssetBundle::setRootForTesting(QStringLiteral(TARNAVELO_SOURCE_ASSETS));
  QuestionBankHubService::resetForTesting();
  signInTeacher();
  auto *builder = new OnlineExamBuilderPage;
  navigator_->push(builder);
  const QList<BankQuestionUnitGroup> groups =
      runTask(OnlineExamService::loadQuestionBankChoicesForGrade(QStringLiteral("sec3")));
  ASSERT_FALSE(groups.isEmpty());
  // Three are needed: one the exam already holds, one ticked by hand and at least one for the
  // random pick.
  ASSERT_GE(groups.front().questions.size(), 3);
  // A hand-written question with a bank prompt in other letter case counts as that question.
  OnlineExamQuestion handWritten = groups.front().questions[0];
  // With another id, only the prompt can give the match away; the capitals and outer blanks show
  // that it is compared trimmed and without regard to case.
  handWritten.id = QStringLiteral("man_1");
  handWritten.prompt = QStringLiteral("  ") + handWritten.prompt.toUpper() + QStringLiteral(" ");
  builder->setQuestions({handWritten});

  // The picker's task ends when its sheet is closed, so it is started and left running.
  runDetached(builder->openQuestionBankPicker());
  QWidget *sheet = shown("bankPickerSheet");
  ASSERT_NE(sheet, nullptr);
  const QString first = QStringLiteral("bankQuestion_") + groups.front().questions[0].id;
  ASSERT_TRUE(eventually([&] { return sheet->findChild<QWidget *>(first) != nullptr; }));
  auto *held = sheet->findChild<QWidget *>(first)->findChild<QCheckBox *>(QStringLiteral("tick"));
  // A question the exam holds appears ticked and cannot be changed, so it can neither be added
  // again nor taken out from here.
  EXPECT_TRUE(held->isChecked());
  EXPECT_FALSE(held->isEnabled());
  auto *second = sheet->findChild<QWidget *>(QStringLiteral("bankQuestion_") + groups.front().questions[1].id)
                     ->findChild<QCheckBox *>(QStringLiteral("tick"));
  auto *secondRow = sheet->findChild<CardFrame *>(QStringLiteral("bankQuestion_") + groups.front().questions[1].id);
  EXPECT_FALSE(secondRow->fill().isValid()) << "not picked: no tint";
  second->click();
  EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("pickedCount"))->text(), QStringLiteral(u"تم تحديد: سؤال واحد"));
  EXPECT_EQ(secondRow->fill().rgb(), AppTheme::current().success.rgb()) << "a picked question is tinted green";
  EXPECT_EQ(secondRow->border(), AppTheme::current().success);
  // Ticked off and on again: the tint must go and come back, and the count must read one, not two.
  second->click();
  EXPECT_FALSE(secondRow->fill().isValid());
  second->click();
  EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("pickedCount"))->text(), QStringLiteral(u"تم تحديد: سؤال واحد"))
      << "picked once";
  buttonIn(sheet, "pickRandom5")->click();
  const int unitSize = static_cast<int>(groups.front().questions.size());
  // One ticked by hand plus five at random makes six, but the unit can give no more than its size
  // less the question already held. A unit of 20 gives 6, a unit of 4 gives 3.
  const int picked = std::min(6, unitSize - 1);
  // Arabic uses the plural noun for 3 to 10 and another form above, so the expected text follows
  // the number that the unit allowed.
  EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("pickedCount"))->text(),
            QStringLiteral(u"تم تحديد: ") + QString::number(picked) +
                (picked >= 3 && picked <= 10 ? QStringLiteral(u" أسئلة") : QStringLiteral(u" سؤال")));
  buttonIn(sheet, "addPicked")->click();
  ASSERT_TRUE(noSheet());
  ASSERT_EQ(builder->questions().size(), 1 + picked);
  QSet<QString> prompts;
  // Prompts are compared in the same trimmed, lower-case form as the picker's match, so the
  // hand-written copy and its bank question would fall together and make the set smaller.
  for (const OnlineExamQuestion &q : builder->questions()) prompts.insert(q.prompt.trimmed().toLower());
  EXPECT_EQ(prompts.size(), builder->questions().size()) << "no prompt twice";
  // Picked questions go behind those already there, so the one ticked by hand follows the
  // hand-written one at index 0.
  EXPECT_EQ(builder->questions()[1].id, groups.front().questions[1].id);
  EXPECT_EQ(builder->findChild<QLineEdit *>(QStringLiteral("unitLabel"))->text(), groups.front().unitTitle);
  // Both are put back, so that later tests neither read these assets nor find the groups loaded
  // from them.
  QuestionBankHubService::resetForTesting();
  AssetBundle::resetForTesting();
}

TEST_F(OnlineExamScreensTest, TheFeedCardFollowsTheViewersOwnAttempt) {
  OnlineExamSummary summary;
  summary.examId = QStringLiteral("ex1");
  summary.shareCode = QStringLiteral("VX-5555");
  // Retakes are off at first, so that an attempt leads to the result; the same attempt leads to
  // another try once they are on.
  summary.allowRetake = false;
  EXPECT_EQ(OnlineExamFeedCard(summary, true).mainButtonText(), QStringLiteral(u"إدارة والنتائج"));
  EXPECT_EQ(OnlineExamFeedCard(summary, false).mainButtonText(), QStringLiteral(u"ابدأ الاختبار الآن"));
  OnlineExamSubmission attempt;
  attempt.examId = QStringLiteral("ex1");
  attempt.isScored = true;
  attempt.score = 3;
  attempt.totalMarks = 4;
  // Deliberately not the 75 that 3 of 4 would give: the card must show the stored percent, rounded
  // from 87.5 to 88, and not work it out from the score. The 65 seconds show as 01:05.
  attempt.percent = 87.5;
  attempt.durationSeconds = 65;
  // Saved on the device under the exam's id, which is how a card built afterwards finds it. The
  // two cards above were built before and show the state without an attempt.
  OnlineExamService::saveLocalAttempt(attempt);
  OnlineExamFeedCard taken(summary, false);
  EXPECT_EQ(taken.mainButtonText(), QStringLiteral(u"نتيجتك والمراجعة"));
  EXPECT_EQ(taken.findChild<QLabel *>(QStringLiteral("ownAttempt"))->text(),
            QStringLiteral(u"✔ نتيجتك السابقة: ") + number_forms::score(3, 4, 88) + QStringLiteral(u" • 01:05"));
  summary.allowRetake = true;
  EXPECT_EQ(OnlineExamFeedCard(summary, false).mainButtonText(), QStringLiteral(u"إعادة المحاولة"));
  taken.copyShareCode();
  EXPECT_EQ(Clipboard::text(), "VX-5555");
}

}  // namespace
