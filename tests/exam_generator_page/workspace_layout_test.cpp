#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfView>
#include <QToolButton>

#include "exam_generator/exam_control_strip.h"
#include "exam_generator/exam_preview_renderer.h"
#include "exam_generator/exam_split_area.h"
#include "exam_generator/exam_step_header_bar.h"
#include "exam_generator/exam_title_bar.h"
#include "generator_page_fixture.h"
#include "platform/pdf/pdf_page_raster.h"
#include "platform/ui/app_theme.h"
#include "support/waits.h"

namespace {

void click(QWidget &root, const char *name) {
  auto *button = root.findChild<QAbstractButton *>(QString::fromLatin1(name));
  ASSERT_TRUE(button) << name;
  button->click();
  runQueuedWork();  // the replaced workspace is deleted on the event loop
}

TEST_F(GeneratorPageTest, LayoutSwitchReturnsToTheStepThatWasOpen) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  click(*page, "stepTab1");
  ASSERT_EQ(s.currentStep(), 1);
  click(*page, "layoutSwitch");
  EXPECT_EQ(s.workspaceLayout(), StudioWorkspaceLayout::splitSynchronized);
  EXPECT_TRUE(page->findChild<ExamSplitArea *>());
  click(*page, "layoutSwitch");
  EXPECT_EQ(s.workspaceLayout(), StudioWorkspaceLayout::guidedStudio);
  EXPECT_EQ(s.currentStep(), 1);

  s.setWorkspaceLayout(StudioWorkspaceLayout::fullPreview);
  click(*page, "layoutSwitch");
  EXPECT_EQ(s.workspaceLayout(), StudioWorkspaceLayout::guidedStudio) << "full preview goes back to the studio";
}

TEST_F(GeneratorPageTest, ExpandButtonSwitchesBetweenSplitAndFullPreviewOnly) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  s.goToStep(2);
  runQueuedWork();
  EXPECT_FALSE(page->findChild<QToolButton *>(QStringLiteral("previewExpandButton"))) << "absent in the studio";

  s.setWorkspaceLayout(StudioWorkspaceLayout::splitSynchronized);
  click(*page, "previewExpandButton");
  EXPECT_EQ(s.workspaceLayout(), StudioWorkspaceLayout::fullPreview);
  click(*page, "previewExpandButton");
  EXPECT_EQ(s.workspaceLayout(), StudioWorkspaceLayout::splitSynchronized);
}

TEST_F(GeneratorPageTest, QuestionsTabLeavesTheHeaderSectionForTheFirstQuestion) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  ExamStepHeaderBar::openStep(s, 1);
  EXPECT_EQ(s.selectedSectionIdx(), 1);
  s.selectSection(3);
  ExamStepHeaderBar::openStep(s, 0);
  ExamStepHeaderBar::openStep(s, 1);
  EXPECT_EQ(s.selectedSectionIdx(), 3);
}

// The questions tab counts the sections of the grade now chosen, whatever step is open.
TEST_F(GeneratorPageTest, TheQuestionsTabFollowsTheGrade) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  auto *tab = page->findChild<QAbstractButton *>(QStringLiteral("stepTab1"));
  ASSERT_TRUE(tab);
  const struct {
    const char *grade;
    int sections;
  } cases[] = {{"p4", 7}, {"p6", 8}, {"sec1", 6}};
  for (const auto &c : cases) {
    s.chooseGrade(QString::fromLatin1(c.grade));
    EXPECT_EQ(tab->text(), QStringLiteral(u"الأسئلة (%1)").arg(c.sections)) << c.grade;
  }
  s.chooseSchoolType(SchoolType::language);
  EXPECT_EQ(tab->text(), QStringLiteral(u"الأسئلة (7)")) << "the advanced level's secondary paper";
}

TEST(ExamSplitArea, PreviewStaysWithinItsLimits) {
  struct Case {
    double ratio;
    int height;
    int preview;
  };
  for (const Case &c : {Case{0.54, 800, 432}, Case{0.1, 800, 180}, Case{0.95, 800, 630}, Case{0.5, 300, 150}})
    EXPECT_EQ(ExamSplitArea::previewHeight(c.ratio, c.height), c.preview) << c.ratio << " " << c.height;
  EXPECT_DOUBLE_EQ(ExamSplitArea::draggedRatio(0.54, 800, -1000), 0.32);
  EXPECT_DOUBLE_EQ(ExamSplitArea::draggedRatio(0.54, 800, 1000), 0.8);
  EXPECT_DOUBLE_EQ(ExamSplitArea::draggedRatio(0.5, 800, 80), 0.6);
}

TEST_F(GeneratorPageTest, SummaryLineFollowsModelLetterAndMarks) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  EXPECT_EQ(ExamTitleBar::summaryLine(s), s.exam()->gradeHeaderEn + QStringLiteral(" • 30 Marks • Model A"));
  ExamControlStrip::chooseModelLetter(s, QStringLiteral("C"));
  s.editExam([&](EditableExamState &exam) { exam.totalMarks = 40; });
  EXPECT_TRUE(ExamTitleBar::summaryLine(s).endsWith(QStringLiteral(" • 40 Marks • Model C")));
}

// Pictures of the screen for a person to look at; written only when a folder is given.
TEST_F(GeneratorPageTest, Screenshots) {
  const QString folder = qEnvironmentVariable("TARNAVELO_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "set TARNAVELO_SCREENSHOTS to a folder";
  QDir().mkpath(folder);
  auto page = open({.gradeId = QStringLiteral("p6"), .teacherName = QStringLiteral(u"أ. سلمى")});
  AiExamGeneratorPageState &s = page->pageState();
  page->show();
  const auto shoot = [&](const QString &name) {
    EXPECT_TRUE(eventually([&] { return !page->previewRenderer().isRendering(); }));
    settleUi();
    page->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  };
  for (int step = 0; step < 3; ++step) {
    ExamStepHeaderBar::openStep(s, step);
    shoot(QStringLiteral("guided_step_%1").arg(step));
  }
  s.setWorkspaceLayout(StudioWorkspaceLayout::splitSynchronized);
  ExamControlStrip::chooseModelLetter(s, QStringLiteral("B"));
  shoot(QStringLiteral("split_view"));
  s.setWorkspaceLayout(StudioWorkspaceLayout::fullPreview);
  shoot(QStringLiteral("full_preview"));
  // The same screen after a switch to the dark theme, restyled in place.
  AppTheme::apply(*qApp, true);
  shoot(QStringLiteral("full_preview_dark"));
  s.setWorkspaceLayout(StudioWorkspaceLayout::splitSynchronized);
  shoot(QStringLiteral("split_view_dark"));
  s.setWorkspaceLayout(StudioWorkspaceLayout::guidedStudio);
  ExamStepHeaderBar::openStep(s, 0);
  shoot(QStringLiteral("guided_step_0_dark"));
  AppTheme::apply(*qApp, false);
  QFile page1(folder + QStringLiteral("/preview_page1.png"));
  ASSERT_TRUE(page1.open(QIODevice::WriteOnly));
  page1.write(pdf::rasterizePdfPagePng(page->previewRenderer().bytes(), 0, 60));
}

}  // namespace
