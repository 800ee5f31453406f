// The studio screen on one lesson: what it loads and names, the edits that reach the plan, the
// AI rewrite's untrusted answer, and the unit notebook with its cancel.
#include <QDir>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include "classroom_prep/prep_studio_settings.h"
#include "classroom_prep_screens/classroom_prep_studio_page.h"
#include "pdf_readback.h"
#include "platform/core/clock.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/pdf_preview_control.h"
#include "platform/ui/snack_bar.h"
#include "services/gemini_proxy_service.h"
#include "prep_fixture.h"
#include "support/fake_ai_proxy.h"

namespace {

class PrepStudioPageTest : public PrepTest {
 protected:
  std::unique_ptr<ClassroomPrepStudioPage> open(ClassroomPrepStudioInputs in) {
    auto page = std::make_unique<ClassroomPrepStudioPage>(std::move(in));
    page->resize(1100, 800);
    page->show();
    EXPECT_TRUE(eventually([&] { return !page->isLoading(); }));
    return page;
  }
};

TEST_F(PrepStudioPageTest, OpensOnTheGivenLessonAndNamesItsFiles) {
  auto page = open({.initialTab = 5, .gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  EXPECT_EQ(page->currentTab(), 2);
  ASSERT_TRUE(page->lessonPlan());
  EXPECT_TRUE(page->lessonPlan()->lessonTitle.startsWith(QStringLiteral("Lesson 3: ")));
  EXPECT_EQ(page->lessonPlanFileName(), QStringLiteral("LessonPlan_prep1_U2_L3.pdf"));
  EXPECT_EQ(page->weeklyShareFileName(), QStringLiteral("WeeklyAssessment_prep1_U2_W%1.pdf").arg(page->selectedWeek()));
  EXPECT_EQ(page->notebookFileName(), QStringLiteral("UnitNotebook_prep1_U2_AllLessons.pdf"));
  auto other = open({.initialTab = -1, .gradeId = QStringLiteral("primary4"), .unit = 1, .lesson = 1, .week = 1});
  EXPECT_EQ(other->currentTab(), 0);
  EXPECT_EQ(other->gradeId(), QStringLiteral("p4"));
}

TEST_F(PrepStudioPageTest, EditsReachThePlanAndTheTypographyIsKept) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  const int before = page->previewRevision();
  page->toggleStrategy(QStringLiteral("think-pair-share"));
  EXPECT_FALSE(page->lessonPlan()->strategies.contains(QStringLiteral("Think-Pair-Share")));
  page->toggleStrategy(QStringLiteral("Think-Pair-Share"));
  EXPECT_TRUE(page->lessonPlan()->strategies.endsWith(QStringLiteral(", Think-Pair-Share")));
  page->classLabelField()->setText(QStringLiteral("Class 2/B"));
  EXPECT_EQ(page->lessonPlan()->classLabel, QStringLiteral("Class 2/B"));
  page->schoolField()->setText(QStringLiteral("  Nile School "));
  EXPECT_EQ(Preferences::getString(QStringLiteral("vespra_exam_school_name")), QStringLiteral("Nile School"));
  page->setPrintTheme(PrepPrintTheme::emeraldAcademic);
  page->updateFontFamily(PrepPdfFontFamily::timesAcademic);
  page->updateFontScale(2.0);
  EXPECT_EQ(page->lessonPlan()->printTheme, PrepPrintTheme::emeraldAcademic);
  EXPECT_EQ(page->lessonPlan()->fontScale, 1.3);
  EXPECT_GT(page->previewRevision(), before);

  // The plan's preview follows: the sheet is built again with the new settings.
  page->setLessonPlanViewMode(1);
  PdfPreviewControl *preview = page->lessonPlanPreview();
  ASSERT_TRUE(eventually(
      [&] { return preview->renderedKey() == page->lessonPlanPreviewKey() && !preview->bytes().isEmpty(); }));
  EXPECT_TRUE(page->lessonPlanPreviewKey().contains(QStringLiteral("_th1_ff0_fs130_")));
  auto back = readBack(preview->bytes());
  EXPECT_TRUE(back->text(0).contains(QStringLiteral("Class 2/B")));

  page.reset();
  const PrepStudioSettings kept = PrepStudioSettings::load({});
  EXPECT_EQ(kept.fontFamily, PrepPdfFontFamily::timesAcademic);
  EXPECT_EQ(kept.fontScale, 1.3);
  auto again = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  EXPECT_EQ(again->printTheme(), PrepPrintTheme::emeraldAcademic) << "the theme is kept with the typography";
  EXPECT_EQ(again->lessonPlan()->printTheme, PrepPrintTheme::emeraldAcademic);
  EXPECT_EQ(again->lessonPlan()->classLabel, QStringLiteral("Class 1/A"));
}

// A chip pressed on the official sheet's controls leaves the page where the teacher scrolled
// it, so the next press lands where it was aimed; the weekly sheet shared with and without its
// key (one given name) gives two files, the second beside the first, and says so.
TEST_F(PrepStudioPageTest, ChipsKeepThePagePutAndTwoSheetsUnderOneNameAreTwoFiles) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  page->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
  page->setLessonPlanViewMode(1);
  QScrollArea *area = nullptr;
  for (QScrollArea *candidate : page->findChildren<QScrollArea *>())
    if (candidate->isVisible() && candidate->findChild<QPushButton *>(QStringLiteral("prepOfficialNotebook")))
      area = candidate;
  ASSERT_NE(area, nullptr);
  QScrollBar *bar = area->verticalScrollBar();
  ASSERT_TRUE(eventually([&] { return bar->maximum() > 150; }));
  bar->setValue(120);
  for (const char *chip : {"prepFont_timesAcademic", "prepScaleUp"}) {
    auto *button = area->findChild<QPushButton *>(QString::fromLatin1(chip));
    ASSERT_NE(button, nullptr) << chip;
    button->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
    settleUi();
    EXPECT_EQ(bar->value(), 120) << chip;
  }
  EXPECT_FALSE(page->isExportingNotebook());

  Platform::install({});  // no print service: the desktop's share, into the workspace folder
  page->setCurrentTab(1);
  runTask(page->shareCurrentTabPdf());
  page->toggleAnswerKey();
  runTask(page->shareCurrentTabPdf());
  const QStringList saved = QDir(WorkspaceFiles::pdfsFolder()).entryList(QDir::Files, QDir::Name);
  const QString name = page->weeklyShareFileName();
  EXPECT_EQ(saved, (QStringList{name.chopped(4) + QStringLiteral(" (2).pdf"), name}));
  EXPECT_TRUE(lastSnack().contains(name.chopped(4) + QStringLiteral(" (2).pdf"))) << lastSnack().toStdString();
  EXPECT_TRUE(lastSnack().contains(QStringLiteral(u"دون استبداله"))) << lastSnack().toStdString();
}

// The papers that keep one name across their variants: each variant saved is a file of its own,
// the later ones beside the first, so none replaces another.
TEST_F(PrepStudioPageTest, EveryVariantOfAPaperSavedUnderOneNameIsAFileOfItsOwn) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  Platform::install({});  // no print service: the desktop's share, into the workspace folder
  ClassroomPrepStudioPage *p = page.get();
  struct Paper {
    int tab;
    QString name;
    QList<std::function<void()>> variants;
  };
  const QList<Paper> papers{
      {1, p->weeklyShareFileName(), {[] {}, [p] { p->toggleAnswerKey(); }}},
      {2,
       p->flashcardsFileName(),
       {[p] { p->setFlashcardLayout(FlashcardLayoutMode::studentStudy8); },
        [p] { p->setFlashcardLayout(FlashcardLayoutMode::classroomBoard4); },
        [p] { p->setFlashcardLayout(FlashcardLayoutMode::selfQuiz8); }}},
  };
  for (const Paper &paper : papers) {
    page->setCurrentTab(paper.tab);
    QStringList expected{paper.name};
    for (int i = 0; i < paper.variants.size(); ++i) {
      paper.variants[i]();
      runTask(page->shareCurrentTabPdf());
      if (i > 0) expected << paper.name.chopped(4) + QStringLiteral(" (%1).pdf").arg(i + 1);
    }
    const QString base = paper.name.chopped(4);
    const QStringList saved =
        QDir(WorkspaceFiles::pdfsFolder()).entryList({base + QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    expected.sort();
    EXPECT_EQ(saved, expected) << paper.name.toStdString();
  }
}

TEST_F(PrepStudioPageTest, AnAiAnswerChangesOnlyWhatItCanBeReadForAndCanBeTakenBack) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  const LessonPlanModel standard = *page->lessonPlan();

  // Without the proxy set up nothing is sent and the plan stays.
  runTask(page->enhanceLessonPlanWithAi(AiEnhanceMode::moeFormal));
  EXPECT_EQ(*page->lessonPlan(), standard);

  const AiRewriteRequest asked = page->aiRequestForCurrentLesson(AiEnhanceMode::moeFormal);
  for (const QString &unreadable :
       {QStringLiteral("Sorry, I cannot help."), QStringLiteral("[\"a\", \"b\"]"), QStringLiteral("{\"homework\": ")}) {
    page->applyAiAnswer(asked, GeminiReply{unreadable});
    EXPECT_EQ(*page->lessonPlan(), standard) << unreadable.toStdString();
  }
  page->applyAiAnswer(asked, GeminiReply{QStringLiteral("   ")});
  EXPECT_EQ(*page->lessonPlan(), standard);

  FakeAiProxy proxy;
  proxy.answerText(QStringLiteral("Here you go:\n```json\n{\"homework\": 42, \"warm_up\": null}\n```"));
  page->toggleStrategy(QStringLiteral("Gamification"));
  const LessonPlanModel edited = *page->lessonPlan();
  runTask(page->enhanceLessonPlanWithAi(AiEnhanceMode::classroomFun));
  EXPECT_EQ(proxy.requestCount(), 1);
  EXPECT_TRUE(
      proxy.lastPrompt().contains(QStringLiteral("Style Directive: Focus on engaging interactive classroom teaching")));
  EXPECT_EQ(page->lessonPlan()->homework, QStringLiteral("42"));
  EXPECT_EQ(page->lessonPlan()->warmUp, edited.warmUp);
  EXPECT_EQ(page->lessonPlan()->strategies, edited.strategies);
  EXPECT_FALSE(page->isAiBusy());
  page->undoAiRewrite();
  EXPECT_EQ(*page->lessonPlan(), edited);
}

// An answer past what the plan holds is refused whatever its form, and one that changes no
// section says so: neither is reported as a rewrite.
TEST_F(PrepStudioPageTest, AnAnswerPastWhatThePlanHoldsOrThatChangesNothingIsNoSuccess) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  const LessonPlanModel standard = *page->lessonPlan();
  const QString success = lesson_plan_ai_rewrite::textsFor(AiEnhanceMode::moeFormal).successMessage;
  FakeAiProxy proxy;
  const struct {
    const char *name;
    QString answer;
    const char16_t *said;
  } cases[] = {
      {"a valid answer of 3 MB", QStringLiteral("{\"homework\": \"%1\"}").arg(QString(3 * 1024 * 1024, u'x')),
       u"أطول مما تتسع له هذه الشاشة"},
      {"one section of a book", QStringLiteral("{\"homework\": \"%1\"}").arg(QString(5000, u'x')), u"نص من 5000 حرف"},
      {"an empty object", QStringLiteral("{}"), u"لم يحمل رد الذكاء الاصطناعي نصاً جديداً"},
      {"keys of another shape", QStringLiteral("{\"plan\": {\"homework\": \"x\"}}"),
       u"لم يحمل رد الذكاء الاصطناعي نصاً جديداً"},
  };
  for (const auto &c : cases) {
    proxy.answerText(c.answer);
    runTask(page->enhanceLessonPlanWithAi(AiEnhanceMode::moeFormal));
    EXPECT_EQ(*page->lessonPlan(), standard) << c.name;
    ASSERT_TRUE(SnackBar::lastShown()) << c.name;
    EXPECT_NE(SnackBar::lastShown()->text, success) << c.name;
    EXPECT_TRUE(SnackBar::lastShown()->text.contains(QString::fromUtf16(c.said)))
        << c.name << ": " << SnackBar::lastShown()->text.toStdString();
  }
  // More than the client reads at all is refused for its size, not blamed on the network.
  proxy.answerText(QString(GeminiProxyService::maxAnswerBytes, u'a'));
  runTask(page->enhanceLessonPlanWithAi(AiEnhanceMode::moeFormal));
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral(u"أكبر من 4 ميجابايت")));
  EXPECT_EQ(*page->lessonPlan(), standard);
}

// A rewrite asked for lesson 2 never lands in lesson 3; the teacher may take it to its lesson.
TEST_F(PrepStudioPageTest, ARewriteIsWrittenOnlyIntoTheLessonItWasAskedFor) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 2, .week = 3});
  SnackBar::setHost(page.get());
  const QString secondTitle = page->lessonPlan()->lessonTitle;
  FakeAiProxy proxy;
  proxy.answerText(QStringLiteral("{\"homework\": \"Write five sentences.\"}"));
  auto rewrite = page->enhanceLessonPlanWithAi(AiEnhanceMode::classroomFun);
  page->selectLesson(3);  // while the AI writes
  const LessonPlanModel third = *page->lessonPlan();
  ASSERT_TRUE(settles(rewrite));
  EXPECT_EQ(*page->lessonPlan(), third) << "lesson 3 keeps its own plan";
  ASSERT_TRUE(SnackBar::current());
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(secondTitle)) << SnackBar::lastShown()->text.toStdString();
  QTest::mouseClick(SnackBar::current()->findChild<QPushButton *>(QStringLiteral("snackBarAction")), Qt::LeftButton);
  EXPECT_EQ(page->selectedLesson(), 2);
  EXPECT_EQ(page->lessonPlan()->homework, QStringLiteral("Write five sentences."));
  EXPECT_EQ(SnackBar::lastShown()->text, lesson_plan_ai_rewrite::textsFor(AiEnhanceMode::classroomFun).successMessage);
  SnackBar::setHost(nullptr);
}

// A service that never answers leaves a wait the teacher can end at once; the plan stays.
TEST_F(PrepStudioPageTest, AWaitOnTheAiSaysHowLongAndIsCancelled) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  const LessonPlanModel standard = *page->lessonPlan();
  FakeAiProxy proxy;
  proxy.stall();
  auto rewrite = page->enhanceLessonPlanWithAi(AiEnhanceMode::moeFormal);
  ASSERT_TRUE(page->isAiBusy());
  QLabel *status = nullptr;
  ASSERT_TRUE(eventually([&] {
    status = page->findChild<QLabel *>(QStringLiteral("cancellableWaitStatus"));
    return status && status->isVisible();
  }));
  EXPECT_TRUE(status->text().startsWith(QStringLiteral(u"جارٍ الصياغة للتوجيه... قد يستغرق ذلك حتى 28 ثانية")))
      << status->text().toStdString();
  EXPECT_FALSE(page->findChild<QPushButton *>(QStringLiteral("prepAiFun"))->isEnabled());
  page->findChild<QPushButton *>(QStringLiteral("cancellableWaitCancel"))->click();
  ASSERT_TRUE(settles(rewrite)) << "cancelling ends the wait, with no answer";
  EXPECT_FALSE(page->isAiBusy());
  EXPECT_EQ(*page->lessonPlan(), standard);
  EXPECT_TRUE(eventually([&] { return page->findChild<QPushButton *>(QStringLiteral("prepAiFun"))->isEnabled(); }));
}

TEST_F(PrepStudioPageTest, TheUnitNotebookIsSharedOrDroppedWhenCancelled) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  const int lessons = page->unitLessonCount();
  ASSERT_EQ(page->notebookPlans().size(), lessons);
  runTask(page->exportFullUnitNotebookPdf());
  ASSERT_EQ(printing_->sharedName, QStringLiteral("UnitNotebook_prep1_U2_AllLessons.pdf"));
  auto back = readBack(printing_->sharedBytes);
  ASSERT_TRUE(back->ok);
  EXPECT_GE(back->doc.pageCount(), lessons);
  EXPECT_FALSE(page->isExportingNotebook());

  printing_->sharedBytes.clear();
  printing_->sharedName.clear();
  QCoro::Task<> running = page->exportFullUnitNotebookPdf();
  EXPECT_TRUE(page->isExportingNotebook());
  page->cancelNotebookExport();
  runTask(std::move(running));
  EXPECT_TRUE(printing_->sharedName.isEmpty());
  EXPECT_FALSE(page->isExportingNotebook());
}

// "Tomorrow" is the next calendar day, also across a year's end and on the day the clocks go back,
// when 24 hours after a quarter past midnight is still the same date.
TEST_F(PrepStudioPageTest, TomorrowIsTheNextCalendarDay) {
  const QTimeZone london("Europe/London");
  ASSERT_TRUE(london.isValid());
  const struct {
    QDateTime now;
    QString tomorrow;
  } cases[] = {
      {QDateTime(QDate(2026, 12, 31), QTime(9, 0)), QStringLiteral("2027/01/01")},
      {QDateTime(QDate(2026, 10, 25), QTime(0, 15), london), QStringLiteral("2026/10/26")},
  };
  for (const auto &c : cases) {
    Clock::setFixedNowForTesting(c.now);
    auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
    auto *tomorrow = page->findChild<QPushButton *>(QStringLiteral("prepTomorrow"));
    ASSERT_NE(tomorrow, nullptr);
    tomorrow->click();
    EXPECT_EQ(page->lessonPlan()->dateLabel, c.tomorrow) << c.now.toString(Qt::ISODate).toStdString();
  }
}

}  // namespace
