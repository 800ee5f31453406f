// The arena on screen: content for three grade families and a lesson, the page's scope, stars
// and assignment reports, a game that lacks content, the wheel played solo and in teams, and
// an editor change that reaches the game, every game opened from the arena, and games closed or
// hidden in the middle of a timed step.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <numbers>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "curriculum/question_bank_hub_service.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_map_service.h"
#include "games/educational_games_content_service.h"
#include "games/game_result_report.h"
#include "games/game_stars_store.h"
#include "games/spin_wheel_rules.h"
#include "games_screens/classroom_student_picker_sheet.h"
#include "games_screens/educational_games_page.h"
#include "games_screens/game_content_editor_sheet.h"
#include "games_screens/balloon_pop_game_screen.h"
#include "games_screens/memory_match_game_screen.h"
#include "games_screens/millionaire_game_screen.h"
#include "games_screens/spin_wheel_game_screen.h"
#include "games_screens/tic_tac_toe_quiz_game_screen.h"
#include "games_screens/time_attack_game_screen.h"
#include "games_screens/true_false_race_game_screen.h"
#include "games_screens/wheel_label_turn.h"
#include "games_screens/word_scramble_game_screen.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/plain_label_rule.h"
#include "platform/ui/rating_stars.h"
#include "platform/ui/readable_accent.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/clock.h"
#include "services/gemini_proxy_service.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "services/app_audio_service.h"
#include "support/fake_ai_proxy.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {

// Drives the arena page and its game screens inside a real window, with a Navigator as the stack
// that pages and games are pushed to and popped from. A test usually opens the page through
// openPage, which waits for its content, then launches a game and reads the outcome from the
// game's round, the last snack bar, the page's stars or the stored preferences. Assets, banks,
// clock scale, snack bar, navigator root and report hook are process-wide, so SetUp prepares them
// before any page exists and TearDown undoes most of them in a fixed order. Timed steps run on a
// shortened clock, and tests wait on a condition instead of sleeping.
class GamesScreensTest : public PlatformTest {
 protected:
  void SetUp() override {
    // A skip returns from SetUp at once and the test body does not run, but TearDown still does.
    // It therefore has to cope with a window_ that is null and a navigator that was never made.
    if (qEnvironmentVariableIsEmpty("TARNAVELO_ASSETS")) GTEST_SKIP() << "needs the shipped banks";
    AssetBundle::setRootForTesting(qEnvironmentVariable("TARNAVELO_ASSETS"));
    QuestionBankHubService::resetForTesting();
    AppAudioService::sfxEnabledNotifier().set(false);
    plain_label_rule::install(*qApp);     // as the app's theme does: labels show plain text
    Clock::setTimeScaleForTesting(0.02);  // the wheel turns in a fiftieth of its time
    SnackBar::resetForTesting();
    window_ = std::make_unique<QWidget>();
    window_->resize(1100, 800);
    // The navigator is a child of window_, so the window owns it and navigator_ is a plain
    // borrowed pointer that dies with the window.
    navigator_ = new Navigator(window_.get());
    navigator_->resize(1100, 800);
    Navigator::setRoot(navigator_);
    SnackBar::setHost(window_.get());
    window_->show();
  }
  // The order matters. The report hook goes first because a test's hook may hold references to
  // locals that ended with the test body. The navigator root is cleared before the window is
  // destroyed, since the navigator dies with the window and the root would otherwise point at a
  // deleted widget.
  void TearDown() override {
    GameResultReporter::resetForTesting();
    SnackBar::resetForTesting();
    Navigator::setRoot(nullptr);
    window_.reset();
    settleUi();
    AssetBundle::resetForTesting();
    QuestionBankHubService::resetForTesting();
  }

  // Pushes the page and blocks until it has content and is no longer loading, so callers may read
  // content() straight away. It checks with EXPECT because an ASSERT cannot be used in a function
  // that returns a value; after a timeout the failure is recorded and the page is still returned.
  EducationalGamesPage *openPage(EducationalGamesPageInputs inputs) {
    auto *page = new EducationalGamesPage(std::move(inputs));
    navigator_->push(page);
    EXPECT_TRUE(eventually([page] { return page->content().has_value() && !page->isLoading(); }));
    return page;
  }

  // Looks the dialog up by object name under window_ again and again, since dialogs may open some
  // time after the click that asks for them. The result is null when none of that name turned up
  // in time, so every caller checks it before use.
  QDialog *openDialog(const QString &name) {
    QDialog *found = nullptr;
    eventually([&] {
      found = window_->findChild<QDialog *>(name);
      return found && found->isVisible();
    });
    return found;
  }

  // Asks for content from a pasted lesson through the page's AI dialog.
  void askAiContent(EducationalGamesPage *page) {
    page->findChild<QPushButton *>(QStringLiteral("ai_custom_content_btn"))->click();
    QDialog *dialog = openDialog(QStringLiteral("aiCustomGameDialog"));
    // An ASSERT in a helper leaves the helper and not the test. The calling test goes on and then
    // fails at its own wait for the request count.
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPlainTextEdit *>(QStringLiteral("ai_source_field"))->setPlainText(QStringLiteral("Past simple"));
    // Returns right after the click, with the request still to come. Callers wait for the proxy's
    // request count and for the page's AI wait to end before they look at the content.
    dialog->findChild<QPushButton *>(QStringLiteral("ai_generate_btn"))->click();
  }

  // Answers the wheel's question once it is asked, right or wrong.
  void answerWheel(SpinWheelGameScreen *wheel, bool correct) {
    // Copied before the spin, because nextQuestion() moves along the deck once the question has
    // been answered and the option to press must belong to the one being asked.
    const GameQuestionItem question = *wheel->nextQuestion();
    wheel->spin();
    QDialog *dialog = openDialog(QStringLiteral("gameMcqDialog"));
    ASSERT_NE(dialog, nullptr);
    // The wrong pick is the option after the right one, wrapping at the end: with three options
    // and the key at 1 it is 2, and with the key at 2 it is 0. It differs from the key as long as
    // there are at least two options.
    const int pick = correct ? question.correctIndex : (question.correctIndex + 1) % question.options.size();
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("gameMcqOption_%1").arg(pick)), Qt::LeftButton);
    // Waits for the turn to end, so that the next spin, or a check of score and team, does not
    // fall in the middle of this one.
    ASSERT_TRUE(eventually([wheel] { return !wheel->isSpinning(); }));
  }

  // Builds a bundle with multiple-choice questions and nothing else: no words, statements or
  // blanks. Each question has three options with the key at 1, so the right answer is "b", and the
  // texts differ by number so that a test can tell them apart.
  static GameContentBundle questions(int count) {
    GameContentBundle bundle;
    bundle.gradeId = QStringLiteral("prep2");
    bundle.unitNumber = 3;
    for (int i = 0; i < count; ++i)
      bundle.mcqs.append({QStringLiteral("q%1").arg(i),
                          QStringLiteral("Question %1").arg(i),
                          {"a", "b", "c"},
                          1,
                          {},
                          QStringLiteral("Grammar")});
    return bundle;
  }

  std::unique_ptr<QWidget> window_;
  Navigator *navigator_ = nullptr;
};

TEST_F(GamesScreensTest, ContentForThreeGradeFamiliesAndALesson) {
  for (const char *grade : {"p5", "m2", "s3"}) {
    const GameContentBundle b = runTask(EducationalGamesContentService::loadBundle(QString::fromLatin1(grade), 2));
    EXPECT_FALSE(b.mcqs.isEmpty()) << grade;
    EXPECT_FALSE(b.vocab.isEmpty()) << grade;
    EXPECT_FALSE(b.trueFalse.isEmpty()) << grade;
    EXPECT_FALSE(b.blanks.isEmpty()) << grade;
    EXPECT_FALSE(b.lessonNumber) << grade;
    // Questions are compared in lower case, so two that differ only in capitals count as a repeat.
    // The set is made anew for each grade, and the same question may appear in two grades.
    QSet<QString> seen;
    for (const GameQuestionItem &q : b.mcqs) {
      EXPECT_TRUE(q.options.size() >= 2 && q.options.size() <= 4) << grade << " " << q.id.toStdString();
      EXPECT_TRUE(q.correctIndex >= 0 && q.correctIndex < q.options.size()) << q.id.toStdString();
      EXPECT_FALSE(seen.contains(q.question.toLower())) << "repeated: " << q.question.toStdString();
      seen.insert(q.question.toLower());
    }
  }
  const GameContentBundle lesson = runTask(EducationalGamesContentService::loadBundle(QStringLiteral("p5"), 2, 99));
  EXPECT_EQ(lesson.lessonNumber, 1) << "a lesson the map lacks narrows to the unit's first";
  EXPECT_FALSE(lesson.lessonTitleEn.isEmpty());
  EXPECT_EQ(lesson.scopeLabelAr(), QStringLiteral(u"الوحدة 2 • الدرس 1"));
  EXPECT_FALSE(lesson.mcqs.isEmpty());
}

// Every word a game shows, for every unit of every grade and for each of its lessons, comes
// with its Arabic meaning from the unit's bank: none is left to the builder's "مصطلح منهجي"
// stand-in, whether it comes from the bank, the built-in unit or the lesson.
TEST_F(GamesScreensTest, EveryWordOfEveryUnitAndLessonHasItsMeaning) {
  const QStringList grades = {"p4", "p5", "p6", "prep1", "prep2", "prep3", "sec1", "sec2_bac", "sec3"};
  int bundles = 0;
  for (const QString &grade : grades) {
    const QString hub = EducationalGamesContentService::normalizeHubGradeId(grade);
    // The bank is loaded once for each grade and handed to every buildBundle call below, so the
    // hundreds of bundles cost nine loads. The bank is asked for by the normalized id, while the
    // curriculum map takes the id as listed.
    const QList<BankUnit> bank = runTask(QuestionBankHubService::loadUnitsForGrade(hub));
    for (const CurriculumUnitMap &unit : CurriculumMapService::unitsFor(grade)) {
      // The empty scope stands for the whole unit and comes first, followed by one scope for each
      // lesson. A unit with five lessons is thus built six times.
      QList<std::optional<int>> scopes{std::nullopt};
      for (const CurriculumLesson &lesson : unit.lessons) scopes << lesson.number;
      for (const std::optional<int> &lesson : scopes) {
        const GameContentBundle b = EducationalGamesContentService::buildBundle(hub, bank, unit.number, lesson, 7);
        ++bundles;
        // An empty word list would let the loop below pass without checking a single meaning.
        ASSERT_FALSE(b.vocab.isEmpty());
        for (const GameVocabItem &w : b.vocab)
          EXPECT_FALSE(EducationalGamesContentService::isFallbackMeaning(w.meaningAr))
              << grade.toStdString() << " unit " << unit.number << " lesson " << lesson.value_or(0) << ": "
              << w.word.toStdString() << " = " << w.meaningAr.toStdString();
      }
    }
  }
  // Each unit adds one bundle for itself and one for each of its lessons, 323 in all. Without this
  // count, a grade whose units went missing would pass unnoticed, as its loop would simply not
  // run. Adding or removing a unit or lesson in the curriculum means changing these numbers.
  EXPECT_EQ(bundles, 54 + 269);
}

// A teacher who opened the exam generator first (which merges the banks into the curriculum)
// plays from the same content as a student who never did: the unit, and one of its lessons.
TEST_F(GamesScreensTest, TheContentIsTheSameBeforeAndAfterTheBanksAreMerged) {
  // The merge is process-wide and an earlier test may have caused it, so the comparison has to
  // start from the unmerged state.
  ComprehensiveCurriculumBank::resetForTesting();
  const QList<BankUnit> bank = runTask(QuestionBankHubService::loadUnitsForGrade(QStringLiteral("prep1")));
  // Every call gets the same bank, loaded before the merge, and the same last argument. The merged
  // curriculum is then the one thing that can make the later bundles differ from the earlier ones.
  const auto build = [&bank](std::optional<int> lesson) {
    return EducationalGamesContentService::buildBundle(QStringLiteral("prep1"), bank, 1, lesson, 42);
  };
  const GameContentBundle unitBefore = build(std::nullopt);
  const GameContentBundle lessonBefore = build(1);
  runTask(QuestionBankHubService::ensureExamBankMerged());
  // Had the merge not happened, the comparisons below would set two unmerged builds side by side
  // and prove nothing.
  ASSERT_TRUE(ComprehensiveCurriculumBank::isMergedWithJsonBanks());
  EXPECT_EQ(build(std::nullopt), unitBefore);
  EXPECT_EQ(build(1), lessonBefore);
  EXPECT_GT(unitBefore.mcqs.size(), 10) << "the built-in unit's own questions stay beside the bank's";
  // Leaves the curriculum unmerged for the tests that run after this one in the same process.
  ComprehensiveCurriculumBank::resetForTesting();
}

TEST_F(GamesScreensTest, WithoutAiSetUpTheLessonContentButtonSaysSo) {
  EducationalGamesPage *page = openPage({.gradeId = QStringLiteral("prep1"), .unitNumber = 1});
  QPushButton *ai = page->findChild<QPushButton *>(QStringLiteral("ai_custom_content_btn"));
  ASSERT_NE(ai, nullptr);
  // Forgets messages shown while the page was opening, so the one found below must come from the
  // click.
  SnackBar::resetForTesting();
  ai->click();
  ASSERT_TRUE(eventually([] { return SnackBar::lastShown().has_value(); }));
  EXPECT_EQ(SnackBar::lastShown()->text, GeminiProxyService::notConfiguredMessage());
  // The lookup gives no name, so a dialog of any kind under the window would fail this. The snack
  // bar has already been seen by now, which means the click has been dealt with.
  EXPECT_EQ(window_->findChild<QDialog *>(), nullptr) << "no dialog to type a lesson into";
}

// Content made from a pasted lesson is bounded by what the games hold, and content asked for one
// grade does not take another grade's place without the teacher's word.
TEST_F(GamesScreensTest, AiContentIsBoundedAndBelongsToTheGradeItWasAskedFor) {
  FakeAiProxy proxy;
  EducationalGamesPage *page = openPage({.gradeId = QStringLiteral("prep1"), .unitNumber = 1});
  ASSERT_TRUE(eventually([&] { return page->content().has_value(); }));
  // A copy, not a reference: it has to keep the curriculum's bundle as it was while the page's own
  // content may be replaced.
  const GameContentBundle curriculum = *page->content();
  QStringList many;
  // Builds S0 to S60, sixty-one well-formed statements. Nothing is wrong with any entry, so the
  // refusal can only come from the length of the list, and the message names that length.
  for (int i = 0; i < 61; ++i) many << QStringLiteral(R"({"statement": "S%1", "isTrue": true})").arg(i);
  proxy.answerText(QStringLiteral(R"({"trueFalse": [)") + many.join(QLatin1Char(',')) + QStringLiteral("]}"));
  askAiContent(page);
  // Both halves are needed. The AI wait is also idle before the request starts, and the request is
  // counted before its answer has been handled; together they mean that this request has come and
  // gone.
  ASSERT_TRUE(eventually([&] { return proxy.requestCount() == 1 && !page->aiWait().isRunning(); }));
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral(u"قائمة من 61 عنصر")));
  EXPECT_EQ(*page->content(), curriculum);

  // Answered a little late, so the grade changes while the request is under way.
  const Json late{{"text", R"({"trueFalse": [{"statement": "The sun rises in the east.", "isTrue": true}]})"}};
  proxy.endpoint().respond(QString::fromLatin1(FakeAiProxy::path),
                           {200, "application/json", QByteArray::fromStdString(late.dump())}, 300);
  askAiContent(page);
  // The grade may change only once the request is known to be running. Changed sooner, the request
  // would belong to the new grade and the case under test would not arise.
  ASSERT_TRUE(eventually([&] { return page->aiWait().isRunning(); }));
  page->selectGrade(QStringLiteral("prep2"));  // while the AI writes
  ASSERT_TRUE(eventually([&] { return proxy.requestCount() == 2 && !page->aiWait().isRunning(); }));
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"وصلت أسئلة درسك المخصص بعد تغيير الصف")));
  // The new grade loads its content on its own schedule, apart from the AI answer, so the
  // statements are read only after that load has ended.
  ASSERT_TRUE(eventually([&] { return !page->isLoading() && page->content(); }));
  for (const GameTrueFalseItem &item : page->content()->trueFalse)
    EXPECT_NE(item.statement, QStringLiteral("The sun rises in the east.")) << "prep2 keeps its own content";
}

// A half-understood answer never replaces the content: one malformed entry sets the whole answer
// aside, while a well-formed one is played at once and its sizes are said.
TEST_F(GamesScreensTest, OneMalformedEntrySetsTheWholeAiAnswerAsideAndAGoodOneIsPlayed) {
  FakeAiProxy proxy;
  EducationalGamesPage *page = openPage({.gradeId = QStringLiteral("prep1"), .unitNumber = 1});
  const GameContentBundle curriculum = *page->content();
  // The index is the text "1" instead of the number 1, and that is the single defect. The word
  // entry beside it is well formed, yet it must not be taken over either, which the comparison
  // with the curriculum's bundle shows.
  proxy.answerText(QString::fromUtf8(R"({"vocab": [{"word": "sun", "meaningAr": "شمس"}],
      "mcqs": [{"question": "Which?", "options": ["a", "b"], "correctIndex": "1"}]})"));
  askAiContent(page);
  ASSERT_TRUE(eventually([&] { return proxy.requestCount() == 1 && !page->aiWait().isRunning(); }));
  ASSERT_TRUE(SnackBar::lastShown().has_value());
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي أسئلة صالحة")))
      << SnackBar::lastShown()->text.toStdString();
  EXPECT_EQ(*page->content(), curriculum);

  // The same answer with the index as a number. As nothing else differs, the refusal above is
  // pinned to the type of that one field.
  proxy.answerText(QString::fromUtf8(R"({"vocab": [{"word": "sun", "meaningAr": "شمس"}],
      "mcqs": [{"question": "Which?", "options": ["a", "b"], "correctIndex": 1}]})"));
  askAiContent(page);
  ASSERT_TRUE(eventually([&] { return proxy.requestCount() == 2 && !page->aiWait().isRunning(); }));
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تم تجهيز سؤال واحد ومفردة واحدة من درسك بنجاح"));
  // One question in all: the AI's content takes the place of the curriculum's and is not added to
  // it.
  ASSERT_EQ(page->content()->mcqs.size(), 1);
  EXPECT_EQ(page->content()->vocab.first().word, QStringLiteral("sun"));
  EXPECT_EQ(page->content()->unitLabel, QStringLiteral(u"درس مخصص بالذكاء"));

  // A question keyed past its options is left out, never keyed to its last option, and the page
  // says so; the AI's words play as plain text.
  proxy.answerText(QString::fromUtf8(R"({"mcqs": [
      {"question": "<b>Bold?</b> He ___ home.", "options": ["go", "<i>went</i>"], "correctIndex": 1},
      {"question": "He ___ home yesterday.", "options": ["go", "goes", "going", "gone"], "correctIndex": 7}]})"));
  askAiContent(page);
  ASSERT_TRUE(eventually([&] { return proxy.requestCount() == 3 && !page->aiWait().isRunning(); }));
  EXPECT_EQ(
      SnackBar::lastShown()->text,
      QStringLiteral(u"تم تجهيز سؤال واحد و0 مفردة من درسك بنجاح. تُرك عنصر واحد من رد الذكاء الاصطناعي لأن الإجابة"
                     u" ليست بين الخيارات."));
  // Two questions came and one stays. Index 7 points past four options, so that question is
  // dropped. Pulled back to the last option, it would have taught "gone" as the right answer.
  ASSERT_EQ(page->content()->mcqs.size(), 1);
  EXPECT_EQ(page->content()->mcqs.first().correctOption(), QStringLiteral("<i>went</i>"));
  page->launchGame(QStringLiteral("millionaire"));
  ASSERT_TRUE(eventually([&] { return qobject_cast<MillionaireGameScreen *>(navigator_->current()); }));
  QWidget *ladder = navigator_->current();
  // The wait looks for the tags themselves in a visible label. If the text had been cleaned or
  // rewritten on its way to the screen, the literal "<b>" would not be found.
  ASSERT_TRUE(eventually([&] {
    for (const QLabel *label : ladder->findChildren<QLabel *>())
      if (label->isVisible() && label->text().contains(QStringLiteral("<b>Bold?</b>"))) return true;
    return false;
  })) << "the question shows as the AI wrote it";
  // Finding the tags in text() does not show how they are drawn, since a rich-text label returns
  // its markup too. The format of each visible label is therefore checked as well; SetUp installs
  // the rule that makes labels plain.
  for (const QLabel *label : ladder->findChildren<QLabel *>())
    if (label->isVisible()) EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
  navigator_->pop();
}

TEST_F(GamesScreensTest, ScopeStarsAndTheirKeysSurviveARestart) {
  // Opened with no grade and unit 0, the page has to choose for itself, and it settles on primary6
  // and unit 1.
  EducationalGamesPage *page = openPage({.unitNumber = 0});
  EXPECT_EQ(page->selectedGradeId(), QStringLiteral("primary6")) << "no grade and no preferred grade";
  EXPECT_EQ(page->selectedUnitNumber(), 1);
  navigator_->popToRoot();

  page = openPage({.gradeId = QStringLiteral("p5"), .unitNumber = 2});
  EXPECT_EQ(page->selectedGradeId(), QStringLiteral("primary5"));
  // Two stars and then one: the page keeps the best result, so the later and poorer finish leaves
  // the 2 in place.
  runTask(page->saveGameStars(QStringLiteral("wheel"), 2));
  runTask(page->saveGameStars(QStringLiteral("wheel"), 1));
  EXPECT_EQ(page->stars().value(QStringLiteral("wheel")), 2);
  // The flush comes before the reset, which drops what is held in memory. What the next page reads
  // must then come from storage, as after a restart.
  ASSERT_TRUE(Preferences::flush());
  Preferences::resetForTesting();
  navigator_->popToRoot();
  page = openPage({.gradeId = QStringLiteral("p5"), .unitNumber = 2});
  EXPECT_EQ(page->stars().value(QStringLiteral("wheel")), 2);
  // Reads the stored key as literal text: p5 becomes primary5, then the unit, then the game. Stars
  // already saved on a device lie under this form, so changing it would make them unreachable.
  EXPECT_EQ(Preferences::getInt(QStringLiteral("game_stars_primary5_u2_wheel"), 0), 2);

  page->selectLesson(1);
  ASSERT_TRUE(eventually([page] { return page->content() && page->content()->lessonNumber == 1; }));
  page->selectGrade(QStringLiteral("prep2"));
  ASSERT_TRUE(eventually(
      [page] { return page->content() && page->content()->gradeId == QStringLiteral("prep2") && !page->isLoading(); }));
  EXPECT_FALSE(page->selectedLesson()) << "a new grade clears the lesson";
}

TEST_F(GamesScreensTest, AFinishIsReportedOnceAFailureIsSaidAndRetried) {
  EducationalGamesPage *page = openPage({.gradeId = QStringLiteral("p5"),
                                         .unitNumber = 2,
                                         .assignmentCode = QStringLiteral(" ab23cd "),
                                         .studentName = QStringLiteral("Mona")});
  // No hook is set yet, so this finish has nowhere to go and the player is told so. It is not kept
  // for later either: the hook set below receives a single report from the next save.
  runTask(page->saveGameStars(QStringLiteral("wheel"), 1));
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral("ab23cd")))
      << "without a hook the player hears it was not sent";
  EXPECT_NE(SnackBar::lastShown()->kind, SnackBarKind::success);

  QList<GameResultReport> received;
  bool fail = true;
  // The hook is a coroutine lambda, and its captures live in the lambda object, not in the
  // coroutine's frame. The hook must therefore stay set while a report is under way, and received
  // and fail must outlive it.
  GameResultReporter::setHook([&](GameResultReport r) -> QCoro::Task<bool> {
    received.append(r);
    co_return !fail;
  });
  runTask(page->saveGameStars(QStringLiteral("wheel"), 3));
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0].studentName, QStringLiteral("Mona"));
  EXPECT_EQ(received[0].score, 3);
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
  EXPECT_EQ(SnackBar::lastShown()->actionLabel, QStringLiteral(u"إعادة المحاولة"));
  fail = false;
  // The button is looked up without a name, so this relies on the snack bar's first button being
  // the retry. The snack bar may already have gone, hence the null check before the search.
  auto *retry = SnackBar::current() ? SnackBar::current()->findChild<QPushButton *>() : nullptr;
  ASSERT_NE(retry, nullptr);
  QTest::mouseClick(retry, Qt::LeftButton);
  ASSERT_TRUE(eventually([] { return SnackBar::lastShown()->kind == SnackBarKind::success; }));
  ASSERT_EQ(received.size(), 2);
  EXPECT_EQ(received[1], received[0]) << "the retry sends the same finish, not a new one";
}

TEST_F(GamesScreensTest, AGameWithTooLittleContentSaysSoAndOffersAnother) {
  EducationalGamesPage *page = openPage({.gradeId = QStringLiteral("p5"), .unitNumber = 2, .lessonNumber = 1});
  // Two questions are too few for the wheel but enough for the millionaire ladder, which is why
  // the notice can offer the ladder as another game to play.
  page->useContent(questions(2), false);
  page->launchGame(QStringLiteral("wheel"));
  QDialog *dialog = openDialog(QStringLiteral("gameNotEnoughContentDialog"));
  ASSERT_NE(dialog, nullptr);
  // Depth counts the pages on the navigator: 1 is the arena alone, and 2 means that a game lies on
  // top of it.
  EXPECT_EQ(navigator_->depth(), 1) << "the wheel did not open";
  // The page was opened on lesson 1, so going back to the whole unit is a way to find more
  // content.
  EXPECT_NE(dialog->findChild<QPushButton *>(QStringLiteral("not_enough_whole_unit_btn")), nullptr);
  QPushButton *other = dialog->findChild<QPushButton *>(QStringLiteral("not_enough_play_millionaire"));
  ASSERT_NE(other, nullptr);
  QTest::mouseClick(other, Qt::LeftButton);
  ASSERT_TRUE(eventually([this] { return navigator_->depth() == 2; }));
  EXPECT_EQ(navigator_->current()->objectName(), QStringLiteral("millionaireGameScreen"));

  navigator_->pop();
  page->useContent(GameContentBundle{}, false);
  for (const GameDefinition &game : GameCatalogue::games()) {
    page->launchGame(game.id);
    QDialog *notice = openDialog(QStringLiteral("gameNotEnoughContentDialog"));
    ASSERT_NE(notice, nullptr) << "an empty bundle opens nothing: " << game.id.toStdString();
    // Each notice has the same object name. It is closed and the interface settled before the next
    // launch, or openDialog could find the old notice and pass for a game that showed none.
    notice->reject();
    settleUi();
  }
}

TEST_F(GamesScreensTest, TheWheelSoloScoresReportsStarsAndCyclesItsDeck) {
  QList<int> stars;
  SpinWheelGameScreen wheel({questions(3), nullptr, [&](int s) { stars.append(s); }}, 5);
  // The wheel lives on the stack though it has a parent. It is destroyed at the end of the test,
  // before window_, and Qt then takes it off its parent, so it is not deleted twice. It is
  // declared after stars, which its callback writes to.
  wheel.setParent(window_.get());
  wheel.show();
  EXPECT_DOUBLE_EQ(wheel.angle(), 0);
  const GameQuestionItem first = *wheel.nextQuestion();
  int expected = 0;
  QList<int> expectedStars;
  for (int spin = 0; spin < 3; ++spin) {
    int landed = -1;
    // The connection ends after one signal because landed belongs to this turn of the loop. A
    // lasting one would write to a variable that is gone when the next spin lands.
    QObject::connect(
        &wheel, &SpinWheelGameScreen::spinLanded, &wheel, [&](int s) { landed = s; }, Qt::SingleShotConnection);
    const double before = wheel.angle();
    const bool correct = spin != 1;
    answerWheel(&wheel, correct);
    // The angle is in radians, so 8 times pi is four full turns at the least. The rounded value
    // lies just below pi, which keeps a spin of exactly four turns from failing. The angle keeps
    // growing from spin to spin and is not folded back to one turn.
    EXPECT_GE(wheel.angle() - before, 8 * 3.14159);
    if (correct) {
      // The prize depends on the segment and on the score so far, so the old total is passed in
      // before the prize is added. The stars are then worked out from the new total, in the same
      // order as the screen does it.
      expected += SpinWheelRules::prize(landed, expected);
      expectedStars.append(SpinWheelRules::soloStars(expected));
    }
    EXPECT_EQ(wheel.score(), expected);
  }
  EXPECT_EQ(stars, expectedStars) << "every correct answer reports, a wrong one does not";
  EXPECT_EQ(*wheel.nextQuestion(), first) << "the fourth spin asks the first question again";
}

TEST_F(GamesScreensTest, TheWheelInTeamsAwardsTheTeamAndPassesTheTurn) {
  ClassroomTeams teams;
  teams.setTeamCount(4);
  // The session holds a bare pointer to teams and does not own it, so teams is declared first and
  // outlives both the session and the wheel.
  auto session = std::make_shared<TeamSessionConfig>(&teams, QStringLiteral("prep2"), std::nullopt);
  int reported = 0;
  SpinWheelGameScreen wheel({questions(3), session, [&](int) { ++reported; }}, 9);
  wheel.setParent(window_.get());
  wheel.show();
  int landed = -1;
  QObject::connect(&wheel, &SpinWheelGameScreen::spinLanded, &wheel, [&](int s) { landed = s; });
  answerWheel(&wheel, true);
  // The first team starts from nothing, so its score is the prize for the landed segment on a
  // score of 0. The wheel's own score stays at 0 throughout, as the checks at the end show.
  EXPECT_EQ(teams.allTeams()[0].score, SpinWheelRules::prize(landed, 0));
  EXPECT_EQ(teams.currentTeamIndex(), 1);
  answerWheel(&wheel, false);
  EXPECT_EQ(teams.allTeams()[1].score, 0);
  EXPECT_EQ(teams.currentTeamIndex(), 2) << "a wrong answer passes the turn too";
  EXPECT_EQ(wheel.score(), 0);
  EXPECT_EQ(reported, 0) << "team play reports no stars";
}

TEST_F(GamesScreensTest, AnEditorChangeReachesTheGame) {
  EducationalGamesPage *page = openPage({.gradeId = QStringLiteral("p5"), .unitNumber = 2});
  const GameContentBundle loaded = *page->content();
  ASSERT_GE(loaded.mcqs.size(), 3);
  GameContentEditorSheet sheet(loaded);
  sheet.setParent(window_.get());
  sheet.show();
  // One question is removed and one is added, so the size comes out the same. That is why the test
  // also checks that the first question is gone and that the new one is there.
  sheet.removeItem(0);
  QPushButton *add = sheet.findChild<QPushButton *>(QStringLiteral("editor_add_btn"));
  QTest::mouseClick(add, Qt::LeftButton);
  QDialog *dialog = openDialog(QStringLiteral("gameEditorDialog"));
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QLineEdit *>(QStringLiteral("editor_mcq_question"))->setText(QStringLiteral("Which is new?"));
  dialog->findChild<QLineEdit *>(QStringLiteral("editor_mcq_option_0"))->setText(QStringLiteral("this"));
  dialog->findChild<QLineEdit *>(QStringLiteral("editor_mcq_option_1"))->setText(QStringLiteral("that"));
  QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("editor_confirm_btn")), Qt::LeftButton);
  // The new question is expected at the top of the list. value(0) is used because it gives a blank
  // item when the list is empty, where an index would run out of range.
  ASSERT_TRUE(
      eventually([&] { return sheet.editedBundle().mcqs.value(0).question == QStringLiteral("Which is new?"); }));
  const GameContentBundle edited = sheet.editedBundle();
  EXPECT_EQ(edited.mcqs.size(), loaded.mcqs.size());
  EXPECT_FALSE(edited.mcqs.contains(loaded.mcqs[0])) << "the deleted question is gone";
  EXPECT_EQ(page->content(), loaded) << "nothing reaches the page before saving";

  // Hands the edited bundle to the page directly, in place of the sheet's save. The sheet itself
  // works on its own copy.
  page->useContent(edited, false);
  page->launchGame(QStringLiteral("wheel"));
  ASSERT_TRUE(eventually([this] { return qobject_cast<SpinWheelGameScreen *>(navigator_->current()) != nullptr; }));
  auto *wheel = qobject_cast<SpinWheelGameScreen *>(navigator_->current());
  EXPECT_EQ(wheel->deckSize(), edited.mcqs.size());
  bool askedNew = false;
  // Walks the deck by answering wrongly until the new question is next. One pass over deckSize()
  // questions is enough to meet each of them, and the bound ends the loop if the question never
  // comes.
  for (int i = 0; i < wheel->deckSize() && !askedNew; ++i) {
    askedNew = wheel->nextQuestion()->question == QStringLiteral("Which is new?");
    if (!askedNew) answerWheel(wheel, false);
  }
  EXPECT_TRUE(askedNew) << "the added question is in the wheel's deck";
}

}  // namespace

namespace {

TEST_F(GamesScreensTest, ThePickerDrawsAGroupStudentAndSavesTheBonusPoint) {
  TeacherGroup group;
  group.id = QStringLiteral("grp_1");
  group.name = QStringLiteral(u"مجموعة السبت");
  group.gradeId = QStringLiteral("p5");
  GroupStudent student;
  student.id = QStringLiteral("st_1");
  student.name = QStringLiteral(u"مريم");
  group.students = {student};
  // The draw uses the stored groups, so the group has to be saved before the sheet is opened. It
  // is saved under p5 while the sheet is opened for primary5, and the student is still found.
  ASSERT_TRUE(runTask(TeacherGroupsService::saveGroups({group})));

  ClassroomTeams teams;
  auto session = std::make_shared<TeamSessionConfig>(&teams, QStringLiteral("primary5"), std::nullopt);
  auto *sheet = new ClassroomStudentPickerSheet(QStringLiteral("primary5"), std::nullopt, session, {}, window_.get());
  sheet->show();
  QPushButton *spin = nullptr;
  // The button is disabled until there is someone to draw, and a click on a disabled button does
  // nothing. The test therefore waits for it to be enabled, not merely to exist.
  ASSERT_TRUE(eventually([&] {
    spin = sheet->findChild<QPushButton *>(QStringLiteral("picker_spin_btn"));
    return spin && spin->isEnabled();
  }));
  QTest::mouseClick(spin, Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !sheet->isSpinning() && sheet->nameOnShow(); }));
  EXPECT_EQ(*sheet->nameOnShow(), QStringLiteral(u"مريم")) << "a one-student group always yields that student";

  // The point is read back from the stored ledger after each press: 1, then 2. This shows that the
  // second press adds to the saved value and does not write the same 1 again. The button is looked
  // up afresh each time, as the sheet may have rebuilt it.
  for (int press = 1; press <= 2; ++press) {
    QPushButton *bonus = nullptr;
    ASSERT_TRUE(eventually([&] {
      return (bonus = sheet->findChild<QPushButton *>(QStringLiteral("picker_award_bonus_btn"))) != nullptr;
    }));
    QTest::mouseClick(bonus, Qt::LeftButton);
    ASSERT_TRUE(eventually([&] {
      const QList<TeacherGroup> stored = TeacherGroupsService::readLedger().groups;
      return !stored.isEmpty() && stored[0].students[0].bonusPoints == press;
    })) << "press "
        << press;
  }
  QPushButton *team = sheet->findChild<QPushButton *>(QStringLiteral("picker_award_team_btn"));
  ASSERT_NE(team, nullptr);
  QTest::mouseClick(team, Qt::LeftButton);
  EXPECT_EQ(teams.allTeams()[0].score, 20) << "the team whose turn it is gets the points per answer";
  EXPECT_EQ(teams.currentTeamIndex(), 0) << "the turn does not pass";
}

TEST_F(GamesScreensTest, EveryGameOpensFromTheArenaAndItsStarsReachIt) {
  EducationalGamesPage *page = openPage({.gradeId = QStringLiteral("m1"), .unitNumber = 1});
  ASSERT_TRUE(page->content());
  for (const auto &[id, screen] : QList<std::pair<QString, QString>>{{"millionaire", "millionaireGameScreen"},
                                                                     {"wheel", "spinWheelGameScreen"},
                                                                     {"balloon", "balloonPopGameScreen"},
                                                                     {"speed60", "timeAttackGameScreen"},
                                                                     {"memory", "memoryMatchGameScreen"},
                                                                     {"scramble", "wordScrambleGameScreen"},
                                                                     {"tfrace", "trueFalseRaceGameScreen"},
                                                                     {"xo", "ticTacToeQuizGameScreen"}}) {
    page->launchGame(id);
    // Checked without waiting: the content is loaded, so the launch pushes the screen before it
    // returns. ASSERT stops the loop here, because the pop below would otherwise take the arena
    // itself off the stack.
    ASSERT_EQ(navigator_->depth(), 2) << id.toStdString();
    EXPECT_EQ(navigator_->current()->objectName(), screen);
    navigator_->pop();
  }
  page->launchGame(QStringLiteral("balloon"));
  auto *balloons = qobject_cast<BalloonPopGameScreen *>(navigator_->current());
  ASSERT_NE(balloons, nullptr);
  while (!balloons->round().isFinished()) balloons->popBalloon(balloons->round().current()->correctIndex);
  // Each balloon popped was the right one, which earns three stars. The list has a single entry,
  // so the finish was reported once and not once for each question.
  EXPECT_EQ(balloons->reportedStars(), QList<int>{3});
  // The page saves stars in a coroutine, so they may arrive a little after the game has reported
  // them.
  ASSERT_TRUE(eventually([page] { return page->stars().value(QStringLiteral("balloon")) == 3; }));
  EXPECT_EQ(Preferences::getInt(GameStarsStore::key(page->selectedGradeId(), 1, QStringLiteral("balloon")), 0), 3);
  navigator_->pop();
  settleUi();
  // The card's stars fill from the right, where the reader starts.
  RatingStars *earned = nullptr;
  // Card and stars are looked up again on each try, because the page may rebuild its cards when
  // the stars change and an older pointer could then be dead.
  ASSERT_TRUE(eventually([&] {
    auto *card = page->findChild<QWidget *>(QStringLiteral("game_card_balloon"));
    earned = card ? card->findChild<RatingStars *>(QStringLiteral("game_card_stars")) : nullptr;
    return earned && earned->filled() == 3;
  }));
  EXPECT_GT(earned->starRect(0).x(), earned->starRect(1).x());
}

// The catalogue's tile colours and the balloons' colours are the games' own; where white text
// would not read on one, it is shown deepened.
TEST_F(GamesScreensTest, EveryTileAndBalloonCarriesItsWhiteTextReadably) {
  EducationalGamesPage *page = openPage({.gradeId = QStringLiteral("m1"), .unitNumber = 1});
  for (const bool dark : {false, true}) {
    // The theme belongs to the whole application, so the tiles of the page already open change
    // with it. It is set back to light after the loop, both for the balloons below and for later
    // tests.
    AppTheme::apply(*qApp, dark);
    for (const GameDefinition &game : GameCatalogue::games()) {
      auto *tile = page->findChild<GradientCard *>(QStringLiteral("game_card_") + game.id);
      ASSERT_NE(tile, nullptr) << game.id.toStdString();
      // White text can lie over any part of the gradient, so each colour stop has to give enough
      // contrast and not just their average.
      for (const QColor &stop : tile->stopColors())
        EXPECT_GE(contrastRatio(Qt::white, stop), kTextContrast) << game.id.toStdString() << " " << dark;
    }
  }
  AppTheme::apply(*qApp, false);
  BalloonPopGameScreen balloons({questions(5), nullptr, {}}, 4);
  for (int option = 0; option < 4; ++option) {
    const auto [highlight, rim] = BalloonPopGameScreen::balloonStops(balloons.round().colorOf(option));
    for (const QColor &fill : {highlight, rim})
      EXPECT_GE(contrastRatio(Qt::white, fill), kTextContrast) << fill.name().toStdString();
  }
}

TEST_F(GamesScreensTest, TheBoardIsNumberedFromTheRightAndTheWheelsLabelsReadUpright) {
  auto *board = new TicTacToeQuizGameScreen({questions(3), nullptr, {}}, 7);
  navigator_->push(board);
  settleUi();
  // Positions are taken in the board's own coordinates, so squares compare properly whatever
  // widgets lie between. A missing square gives (-1, -1); two missing ones are then equal, and the
  // strict comparisons fail instead of the test crashing.
  const auto cellAt = [board](int cell) {
    auto *button = board->findChild<QPushButton *>(QStringLiteral("xoCell%1").arg(cell));
    return button ? button->mapTo(board, QPoint(0, 0)) : QPoint(-1, -1);
  };
  EXPECT_GT(cellAt(0).x(), cellAt(1).x()) << "square 1 is the rightmost of the first row";
  EXPECT_GT(cellAt(1).x(), cellAt(2).x());
  EXPECT_EQ(cellAt(3).x(), cellAt(0).x());
  EXPECT_GT(cellAt(3).y(), cellAt(0).y()) << "square 4 starts the second row under square 1";
  EXPECT_EQ(board->findChild<QPushButton *>(QStringLiteral("xoCell0"))->text(), QStringLiteral("1"));

  // Wherever the wheel has turned a label, its baseline runs within a quarter turn of level, and
  // only on the left half does it run towards the centre.
  for (const double screen : {0.0, 45.0, 89.0, 91.0, 135.0, 180.0, 225.0, 269.0, 271.0, 315.0, 360.0 + 200, -45.0}) {
    const WheelLabelTurn turn = wheelLabelTurn(screen);
    // A cosine of zero or more means the text is turned at most 90 degrees either way, so it is
    // not upside down. The angles tried stop one degree short of 90 and 270, where the label
    // changes over.
    EXPECT_GE(std::cos(turn.degrees * std::numbers::pi / 180), 0.0) << screen;
    // Folds any angle into 0 to 360. fmod keeps the sign, so -45 stays -45, becomes 315 after
    // adding 360 and is left alone by the second fmod; 560 becomes 200, then 560, then 200 again.
    const double onScreen = std::fmod(std::fmod(screen, 360.0) + 360.0, 360.0);
    EXPECT_EQ(turn.towardsCentre, onScreen > 90 && onScreen < 270) << screen;
    // A label running towards the centre is turned half a circle from its radius. At 135 degrees
    // the text is drawn at -45, and adding 180 gives 135 back. The check below uses remainder, so
    // a difference of a whole turn counts as none.
    const double drawn = turn.degrees + (turn.towardsCentre ? 180 : 0);
    EXPECT_NEAR(std::remainder(drawn - screen, 360.0), 0.0, 1e-9) << "the label stays on its own radius";
  }
}

TEST_F(GamesScreensTest, AClosedGameRunsNoLaterStepAndAHiddenOnePauses) {
  // The memory game in teams, closed during the pause after a miss: the turn stays.
  navigator_->push(new QWidget);  // the page the games are closed back to
  ClassroomTeams teams;
  GameContentBundle words = questions(4);
  // questions() supplies no words, and the memory game makes its pairs from words and meanings, so
  // four are added.
  for (int i = 0; i < 4; ++i)
    words.vocab.append({QStringLiteral("word%1").arg(i), QStringLiteral(u"معنى%1").arg(i), {}});
  auto *memory = new MemoryMatchGameScreen(
      {words, std::make_shared<TeamSessionConfig>(&teams, QStringLiteral("prep2"), std::nullopt), {}}, 3);
  navigator_->push(memory);
  // Looks for a card that does not match card 0: card 1, or the next one if card 1 is its partner.
  // Tapping both must be a miss, since the pause after a miss is what this case needs.
  int other = 1;
  while (memory->round().cards().at(other).pairId == memory->round().cards().at(0).pairId) ++other;
  memory->tapCard(0);
  memory->tapCard(other);
  ASSERT_TRUE(memory->round().isBusy());
  // A QPointer turns null when its object is deleted, so it can be checked after the pop where the
  // raw pointer may not be touched.
  QPointer<MemoryMatchGameScreen> memoryAlive(memory);
  navigator_->pop();
  settleUi();
  ASSERT_TRUE(memoryAlive.isNull());
  // Lets the whole pause go by after the screen is gone. A timer that had outlived the game would
  // fire in this span and pass the turn to the next team.
  runTimersDueWithin(Clock::scaled(MemoryMatchRound::mismatchPauseMs));
  EXPECT_EQ(teams.currentTeamIndex(), 0) << "a closed game passed the turn";

  // The ladder closed during its reveal reports nothing; the balloons closed while floating.
  QList<int> reported;
  auto *ladder = new MillionaireGameScreen({questions(5), nullptr, [&](int s) { reported.append(s); }}, 4);
  navigator_->push(ladder);
  // The option after the right one, out of three, so a wrong answer: key 1 gives 2. The pop comes
  // straight after it, while the reveal is still running.
  ladder->selectAnswer((ladder->round().current()->correctIndex + 1) % 3);
  QPointer<MillionaireGameScreen> ladderAlive(ladder);
  navigator_->pop();
  auto *balloons = new BalloonPopGameScreen({questions(5), nullptr, [&](int s) { reported.append(s); }}, 4);
  navigator_->push(balloons);
  // Waits until the balloons have really moved, so that the screen is closed with its animation
  // under way and not before it began.
  ASSERT_TRUE(eventually([balloons] { return balloons->floatValue() > 0; }));
  QPointer<BalloonPopGameScreen> balloonsAlive(balloons);
  navigator_->pop();
  settleUi();
  ASSERT_TRUE(ladderAlive.isNull() && balloonsAlive.isNull());
  runTimersDueWithin(Clock::scaled(MillionaireRound::revealMs));
  EXPECT_TRUE(reported.isEmpty());

  // A page on top pauses the minute and the screen coming back resumes it.
  auto *minute = new TimeAttackGameScreen({questions(5), nullptr, [&](int s) { reported.append(s); }}, 2);
  navigator_->push(minute);
  ASSERT_TRUE(minute->isTimerRunning());
  navigator_->push(new QWidget);
  EXPECT_TRUE(minute->isPaused());
  EXPECT_FALSE(minute->isTimerRunning());
  // The seconds are noted while covered and compared after three ticks' worth of time. A clock
  // that ran on under the other page would have lost up to three of them.
  const int seconds = minute->round().secondsLeft();
  runTimersDueWithin(Clock::scaled(3 * TimeAttackRound::tickMs));
  EXPECT_EQ(minute->round().secondsLeft(), seconds);
  navigator_->pop();
  EXPECT_TRUE(minute->isTimerRunning());
  // With the cover gone the minute runs down by itself, in a little over a second on the shortened
  // clock. The list held nothing before, so the single 0 also shows that neither closed game
  // reported late.
  ASSERT_TRUE(eventually([&] { return !reported.isEmpty(); }));
  EXPECT_EQ(reported, QList<int>{0}) << "the minute ran out without an answer";
}

TEST_F(GamesScreensTest, EachGamePlaysToItsEndOnTheUnitsContent) {
  EducationalGamesPage *page = openPage({.gradeId = QStringLiteral("m1"), .unitNumber = 1});
  ASSERT_TRUE(page->content());
  // Opens a game and returns its screen for the caller to cast. qobject_cast gives null for a
  // screen of another type, so each cast is followed by an ASSERT_NE.
  auto open = [&](const QString &id) {
    page->launchGame(id);
    EXPECT_EQ(navigator_->depth(), 2) << id.toStdString();
    return navigator_->current();
  };
  auto finishCardShown = [this] {
    return navigator_->current()->findChild<QWidget *>(QStringLiteral("gameFinishCard")) != nullptr;
  };

  auto *ladder = qobject_cast<MillionaireGameScreen *>(open(QStringLiteral("millionaire")));
  ASSERT_NE(ladder, nullptr);
  while (!ladder->round().isFinished()) {
    ladder->selectAnswer(ladder->round().current()->correctIndex);
    // A right answer is followed by a reveal before the ladder moves on. The wait ends when a
    // fresh question is up or the round is over; an answer given sooner would fall on the question
    // already answered.
    ASSERT_TRUE(eventually([ladder] { return !ladder->round().isAnswered() || ladder->round().isFinished(); }));
  }
  EXPECT_EQ(ladder->reportedStars(), QList<int>{3});
  EXPECT_TRUE(finishCardShown());
  navigator_->pop();

  auto *minute = qobject_cast<TimeAttackGameScreen *>(open(QStringLiteral("speed60")));
  ASSERT_NE(minute, nullptr);
  // Eight right answers in a row make 170. That does not divide by eight, so the answers are not
  // all worth the same.
  for (int i = 0; i < 8; ++i) minute->answer(minute->round().current()->correctIndex);
  EXPECT_EQ(minute->round().score(), 170);
  // The answers do not end this game, the clock does, so the finish has to be waited for. It gives
  // two stars at 170 points.
  ASSERT_TRUE(eventually([minute] { return minute->round().isFinished(); }));
  EXPECT_EQ(minute->reportedStars(), QList<int>{2});
  EXPECT_TRUE(finishCardShown());
  navigator_->pop();

  auto *memory = qobject_cast<MemoryMatchGameScreen *>(open(QStringLiteral("memory")));
  ASSERT_NE(memory, nullptr);
  // Plays without a miss by looking at the pair ids. When card i is still unmatched its partner
  // lies further on, because an earlier partner would have matched it already, so the inner loop
  // starts at i + 1. No wait is needed, as a match leaves the board free for the next tap.
  for (int i = 0; i < memory->round().cards().size(); ++i) {
    if (memory->round().cards().at(i).isMatched) continue;
    memory->tapCard(i);
    for (int j = i + 1; j < memory->round().cards().size(); ++j) {
      if (memory->round().cards().at(j).pairId == memory->round().cards().at(i).pairId) memory->tapCard(j);
    }
  }
  EXPECT_EQ(memory->reportedStars(), QList<int>{3});
  navigator_->pop();

  auto *letters = qobject_cast<WordScrambleGameScreen *>(open(QStringLiteral("scramble")));
  ASSERT_NE(letters, nullptr);
  while (!letters->round().isFinished()) {
    const WordScrambleRound &round = letters->round();
    const int index = round.currentIndex();
    for (int slot = 0; slot < round.target().size(); ++slot) {
      for (int tile = 0; tile < round.scrambled().size(); ++tile) {
        // A used tile is passed over, so a repeated letter takes a new tile each time. For "book"
        // the second slot takes the first o and the third slot takes the other. Without the check
        // the same tile would be tapped twice.
        if (round.scrambled().at(tile) == round.target().at(slot) && !round.picked().contains(tile)) {
          letters->tapTile(tile);
          break;
        }
      }
    }
    // The last letter completes the word and the game moves on after a moment. The index was noted
    // beforehand, since round is a reference into the screen and already shows the new word once
    // it has moved.
    ASSERT_TRUE(eventually([&] { return round.currentIndex() != index || round.isFinished(); }));
  }
  EXPECT_EQ(letters->reportedStars(), QList<int>{3});
  EXPECT_TRUE(finishCardShown());
  navigator_->pop();

  auto *race = qobject_cast<TrueFalseRaceGameScreen *>(open(QStringLiteral("tfrace")));
  ASSERT_NE(race, nullptr);
  while (!race->race().isFinished()) {
    // Answers each statement with the opposite of the truth, so the race is played to its end with
    // no right answer.
    race->answer(!race->race().current()->isTrue);
    race->next();
  }
  // The stars depend on the length of the race, which comes from the unit's content: three for a
  // race of one statement and one for a longer race. The test reads the length so that it holds
  // for both.
  EXPECT_EQ(race->reportedStars(), QList<int>{race->race().items().size() == 1 ? 3 : 1});
  EXPECT_TRUE(finishCardShown());
  navigator_->pop();

  auto *board = qobject_cast<TicTacToeQuizGameScreen *>(open(QStringLiteral("xo")));
  ASSERT_NE(board, nullptr);
  while (board->quiz().winner().isEmpty()) {
    // Takes the first square nobody holds. The computer moves after each miss, so the free squares
    // are looked up again on every turn and the loop comes to an end.
    const int cell = static_cast<int>(board->quiz().board().indexOf(QString()));
    board->tapCell(cell);
    QDialog *dialog = openDialog(QStringLiteral("gameMcqDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->reject();  // closed without an answer: a miss, and the computer moves
    ASSERT_TRUE(eventually([board] { return !board->isAsking(); }));
  }
  ASSERT_EQ(board->reportedStars().size(), 1);
  // One star when O is the winner and two for any other ending. The test accepts both, since how
  // the game ends depends on the computer's moves.
  EXPECT_EQ(board->reportedStars().first(), board->quiz().winner() == QLatin1String("O") ? 1 : 2);

  // Only games with a fixed result are listed; the race and the board can end in more than one
  // way. The wait covers the page's saving, which runs apart from the game's own report.
  const QHash<QString, int> expected{{"millionaire", 3}, {"speed60", 2}, {"memory", 3}, {"scramble", 3}};
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    const QString &game = it.key();
    const int stars = it.value();
    EXPECT_TRUE(eventually([page, game, stars] { return page->stars().value(game) == stars; })) << game.toStdString();
  }
}

}  // namespace
