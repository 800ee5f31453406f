// Pictures of the online exam screens for a person to look at, in the light and the dark theme;
// written only when a folder is given.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "online_exam_screens/online_exam_builder_page.h"
#include "online_exam_screens/online_exam_feed_card.h"
#include "online_exam_screens/online_exam_join_by_code_sheet.h"
#include "online_exam_screens/online_exam_remedial_drill.h"
#include "online_exam_screens/online_exam_result_review_tab.h"
#include "online_exam_screens/online_exam_result_tabs.h"
#include "online_exam_screens/online_exam_results_view.h"
#include "online_exam_screens/online_exam_teacher_analytics_tab.h"
#include "online_exam_screens/online_exam_screen_test.h"
#include "online_exam_screens/online_exam_share_sheet.h"
#include "online_exam_screens/online_exam_take_page.h"
#include "online_exam_screens/online_exams_manager_page.h"
#include "online_exams/online_exam_service.h"
#include "online_exams/remedial_worksheet_data.h"
#include "online_exams/remedial_worksheet_pdf_builder.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/detached_task.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/bottom_sheet_overlay.h"
#include "support/coro.h"
#include "support/qt_events.h"
#include "support/waits.h"

namespace {

using Stage = OnlineExamTakePage::Stage;

// Fixture for the picture run. Besides the screens it starts, it fills two process-wide slots with
// the builders of the result and analytics tabs, so the results view can show real content in
// them. Those slots outlive the fixture, and TearDown therefore has to empty them again.
class OnlineExamScreenshots : public OnlineExamScreenTest {
 protected:
  void SetUp() override {
    // A small factor, in contrast to the take page's tests, which pass 1000 to keep the countdown
    // from falling due.
    showScreens(0.01);
    // As the shell does at start-up.
    online_exam_result_tabs::installMyResultTab(online_exam_result_review::build);
    online_exam_result_tabs::installAnalyticsTab(online_exam_teacher_analytics::build);
  }
  void TearDown() override {
    // Empty builders replace the installed ones, so a later test in the same process does not
    // inherit these tabs.
    online_exam_result_tabs::installMyResultTab({});
    online_exam_result_tabs::installAnalyticsTab({});
    closeScreens();
  }
};

TEST_F(OnlineExamScreenshots, Screenshots) {
  const QString folder = qEnvironmentVariable("TARNAVELO_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "set TARNAVELO_SCREENSHOTS to a folder";
  QDir().mkpath(folder);
  navigator_->resize(1280, 800);  // the window size teachers use
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  // The profile carries the uid that signIn returned, so it belongs to the same account as the
  // exam made for Mona below.
  TeacherProfile profile;
  profile.uid = mona;
  profile.displayName = QStringLiteral("Mona Adel");
  TeacherAuthService::currentProfileNotifier().set(profile);
  OnlineExamData exam = examBy(mona);
  // With retakes allowed an attempt is scored as soon as it is submitted. Without this Aya's
  // result would stay sealed until the exam was closed, and the pictures would have no score to
  // show.
  exam.allowRetake = true;
  // The third question brings the exam from 5 marks to 7. Aya leaves it unanswered below, so she
  // gets 5 of 7, about 71.4%.
  exam.questions.append(question(QStringLiteral("q3"), OnlineExamQuestionType::shortAnswer, {}, 0, 2));
  const OnlineExamData published = await(OnlineExamService::publishExam(exam, QString(), QString()));
  // This second exam has a passcode and never gets an attempt, which gives the empty leaderboard
  // its picture.
  const OnlineExamData untaken = await(OnlineExamService::publishExam(examBy(mona), QString(), QStringLiteral("Kiwi")));
  signIn(QStringLiteral("aya@school.eg"));
  // The attempt belongs to whoever is signed in, so the account changes to Aya for this call and
  // back to Mona after it.
  const OnlineExamSubmission aya = await(OnlineExamService::submitAttempt(
      {{"q1", "Paris"}, {"q2", "True"}}, 95, published, {}, QStringLiteral("3/2"), QStringLiteral("Aya Samir")));
  signIn(QStringLiteral("mona@school.eg"));

  {
    // The worksheet is written once, outside the theme loop. The inner block closes the file
    // before the screens are pictured.
    QFile file(folder + QStringLiteral("/remedial_personal.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        runTask(RemedialWorksheetPdfBuilder::buildPdfBytes(RemedialWorksheetData::fromStudentSubmission(exam, aya))));
  }
  for (bool dark : {false, true}) {
    // The theme is applied before any page of the round is built. Each page is popped after its
    // pictures, so both rounds start from the same stack.
    AppTheme::apply(*qApp, dark);
    const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    // Grabs the whole navigator, so an open sheet is in the picture together with the page under
    // it. The theme ends the file name, as in online_lobby_dark.png.
    const auto shoot = [&](const QString &name) {
      settleUi();
      navigator_->grab().save(folder + QLatin1Char('/') + name + suffix + QStringLiteral(".png"));
    };
    auto *builder = new OnlineExamBuilderPage;
    navigator_->push(builder);
    // The builder needs questions before the sheets open, since the manual editor is later asked
    // for the question at index 0.
    builder->setQuestions(exam.questions);
    shoot(QStringLiteral("online_builder"));
    if (auto *scroll = builder->findChild<QScrollArea *>()) {
      // The layout has to settle first, because the scroll bar's maximum is only right once the
      // questions have been laid out.
      settleUi();
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      shoot(QStringLiteral("online_builder_questions"));
    }
    // Opens a sheet, pictures it and closes it. The opening task is detached and not awaited,
    // because this code has to go on while the sheet is still open.
    const auto sheet = [&](QCoro::Task<> opening, const QString &name, const QString &picture) {
      runDetached(std::move(opening));
      QWidget *open = nullptr;
      (void)eventually([&] { return (open = navigator_->findChild<QWidget *>(name)) && open->isVisible(); });
      // A sheet that is never found is left out of the pictures and does not fail the run.
      if (!open) return;
      shoot(picture);
      BottomSheet::dismiss(open);
      (void)eventually([&] {
        // Closed overlays go through deferred deletion, so pending deletes are flushed on each
        // poll. Waiting for the last one keeps it out of the next picture.
        flushDeletes();
        return navigator_->findChildren<BottomSheetOverlay *>().isEmpty();
      });
    };
    // The bank picker reads its questions from the source tree's assets. The helper returns only
    // after dismissing the sheet, so the root can be reset straight after it.
    AssetBundle::setRootForTesting(QStringLiteral(TARNAVELO_SOURCE_ASSETS));
    sheet(builder->openQuestionBankPicker(), QStringLiteral("bankPickerSheet"), QStringLiteral("online_bank_picker"));
    AssetBundle::resetForTesting();
    sheet(builder->openManualQuestionEditor(0), QStringLiteral("manualQuestionSheet"),
          QStringLiteral("online_manual_editor"));
    sheet(builder->openAiGeneratorSheet(), QStringLiteral("aiQuestionSheet"), QStringLiteral("online_ai_sheet"));
    OnlineExamShareOptions highlighted;
    highlighted.highlightSubmission = aya;
    highlighted.onPreviewPressed = [] {};
    sheet(OnlineExamShareSheet::show(builder, published, highlighted), QStringLiteral("onlineExamShareSheet"),
          QStringLiteral("online_share_sheet"));
    sheet(OnlineExamJoinByCodeSheet::show(builder), QStringLiteral("onlineExamJoinSheet"),
          QStringLiteral("online_join_sheet"));
    navigator_->pop();

    {
      auto *feed = new QWidget;
      auto *cards = new QVBoxLayout(feed);
      // The summary comes from the exam as it was published, before Aya's attempt, so the figures
      // for the card are filled in by hand.
      OnlineExamSummary summary = published.toSummary();
      summary.attemptsCount = 1;
      summary.topScoreName = QStringLiteral("Aya Samir");
      summary.topScorePercent = 71.4;
      cards->addWidget(new OnlineExamFeedCard(summary, false, feed));
      // The same summary is altered for the second card: closed, behind a passcode and without
      // attempts.
      summary.attemptsCount = 0;
      summary.isClosed = true;
      summary.hasPasscode = true;
      cards->addWidget(new OnlineExamFeedCard(summary, true, feed));
      cards->addStretch();
      navigator_->push(feed);
      shoot(QStringLiteral("online_feed_cards"));
      navigator_->pop();
    }
    auto *manager = new OnlineExamsManagerPage;
    navigator_->push(manager);
    (void)eventually([&] { return !manager->isLoading(); });
    shoot(QStringLiteral("online_manager"));
    navigator_->pop();

    auto *lobby = new OnlineExamTakePage({.examId = published.id});
    navigator_->push(lobby);
    (void)eventually([&] { return lobby->stage() == Stage::lobby; });
    shoot(QStringLiteral("online_lobby"));
    // The lobby refuses to start without a name, so one is typed first. The exam was published
    // without a passcode, so nothing else is needed.
    lobby->findChild<QLineEdit *>(QStringLiteral("studentName"))->setText(QStringLiteral("Mona"));
    lobby->startExam();
    (void)eventually([&] { return lobby->stage() == Stage::running; });
    shoot(QStringLiteral("online_running"));
    lobby->setAnswer(QStringLiteral("q1"), QStringLiteral("Paris"));
    lobby->goToQuestion(0);
    shoot(QStringLiteral("online_running_answered"));
    navigator_->pop();

    auto *results = new OnlineExamTakePage({.examId = published.id, .leaderboardOnly = true});
    // The view exists before its entries arrive, so the wait is for the first entry as well; Aya's
    // attempt guarantees one.
    navigator_->push(results);
    (void)eventually([&] { return results->resultsView() && !results->resultsView()->leaderboard().isEmpty(); });
    // The number of tabs is read from the view, so each tab it offers gets a picture, named
    // online_results_tab0_light.png and so on.
    for (int tab = 0; tab < results->resultsView()->tabTitles().size(); ++tab) {
      results->resultsView()->findChild<QTabWidget *>()->setCurrentIndex(tab);
      shoot(QStringLiteral("online_results_tab%1").arg(tab));
    }
    navigator_->pop();

    auto *missing = new OnlineExamTakePage({.examId = QStringLiteral("no-such-exam")});
    navigator_->push(missing);
    (void)eventually([&] { return missing->stage() == Stage::notFound; });
    shoot(QStringLiteral("online_not_found"));
    navigator_->pop();
    auto *empty = new OnlineExamTakePage({.examId = untaken.id, .leaderboardOnly = true});
    // Only the stage is awaited here: this exam has no attempts, so waiting for a leaderboard
    // entry would run until the timeout.
    navigator_->push(empty);
    (void)eventually([&] { return empty->stage() == Stage::leaderboardOnly; });
    shoot(QStringLiteral("online_empty_board"));
    navigator_->pop();

    // The student's own result, beside the board.
    signIn(QStringLiteral("aya@school.eg"));
    auto *mine = new OnlineExamTakePage({.examId = published.id, .leaderboardOnly = true});
    navigator_->push(mine);
    (void)eventually([&] { return mine->resultsView() && !mine->resultsView()->leaderboard().isEmpty(); });
    // A page asked for the leaderboard opens on that tab, so the student's own result at index 0
    // has to be selected.
    mine->resultsView()->findChild<QTabWidget *>()->setCurrentIndex(0);
    shoot(QStringLiteral("online_my_result"));
    runDetached(OnlineExamRemedialDrill::open(mine, published.questions));
    QWidget *drill = nullptr;
    // The drill is pictured and dismissed only if it was found. Its overlay must be gone before
    // the page beneath it is popped.
    if (eventually([&] { return (drill = navigator_->findChild<QWidget *>(QStringLiteral("remedialDrill"))); })) {
      shoot(QStringLiteral("online_drill"));
      BottomSheet::dismiss(drill);
      (void)eventually([&] {
        flushDeletes();
        return navigator_->findChildren<BottomSheetOverlay *>().isEmpty();
      });
    }
    navigator_->pop();
    // The next round begins with the teacher's pages, so Mona has to be signed in again.
    signIn(QStringLiteral("mona@school.eg"));
  }
}

}  // namespace
