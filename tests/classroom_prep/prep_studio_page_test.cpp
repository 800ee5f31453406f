// The studio screen on one lesson: what it loads and names, the edits that reach the plan, the
// AI rewrite's untrusted answer, and the unit notebook with its cancel.
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>

#include "classroom_prep/prep_studio_settings.h"
#include "classroom_prep_screens/classroom_prep_studio_page.h"
#include "pdf_readback.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/pdf_preview_control.h"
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

TEST_F(PrepStudioPageTest, AnAiAnswerChangesOnlyWhatItCanBeReadForAndCanBeTakenBack) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unit = 2, .lesson = 3, .week = 3});
  const LessonPlanModel standard = *page->lessonPlan();

  // Without the proxy set up nothing is sent and the plan stays.
  runTask(page->enhanceLessonPlanWithAi(AiEnhanceMode::moeFormal));
  EXPECT_EQ(*page->lessonPlan(), standard);

  for (const QString &unreadable :
       {QStringLiteral("Sorry, I cannot help."), QStringLiteral("[\"a\", \"b\"]"), QStringLiteral("{\"homework\": ")}) {
    page->applyAiAnswer(unreadable, AiEnhanceMode::moeFormal);
    EXPECT_EQ(*page->lessonPlan(), standard) << unreadable.toStdString();
  }
  page->applyAiAnswer(QStringLiteral("   "), AiEnhanceMode::moeFormal);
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

}  // namespace
