#include <QDir>

#include "exam_generator/ai_exam_generator_page.h"
#include "exam_generator/ai_exam_generator_sheet.h"
#include "exam_generator/blocks_manager_sheet.h"
#include "exam_generator/exam_layout_actions.h"
#include "exam_generator/exam_preview_renderer.h"
#include "exam_generator/exam_generator_preference_keys.h"
#include "exam_generator/exam_studio_tour_dialog.h"
#include "exam_generator/quality_audit_sheet.h"
#include "platform/core/preferences.h"
#include "platform/ui/app_theme.h"
#include "studio_tools_fixture.h"
#include "support/fake_ai_proxy.h"

using namespace exam_generator;

namespace {

// Pictures of the studio tools for a person to look at; written only when a folder is given.
TEST_F(StudioToolsTest, Screenshots) {
  const QString folder = qEnvironmentVariable("TARNAVELO_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "set TARNAVELO_SCREENSHOTS to a folder";
  QDir().mkpath(folder);
  exam_generator_preferences::seenStudioTour.set(true);
  window_.reset();
  AiExamGeneratorPage page({.gradeId = QStringLiteral("p6")});
  page.resize(1200, 800);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  AiExamGeneratorPageState &s = page.pageState();
  const auto shoot = [&](const QString &name, QWidget *what) {
    EXPECT_TRUE(eventually([&] { return !page.previewRenderer().isRendering(); }));
    settleUi();
    what->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  };
  s.setWorkspaceLayout(StudioWorkspaceLayout::splitSynchronized);
  s.setLayoutControllerShown(true);
  nudgeSelectedBlock(s, {.fontScaleDelta = 0.08});
  shoot(QStringLiteral("layout_controller"), &page);

  openBlocksManagerModal(s, &page, false);
  shoot(QStringLiteral("blocks_manager"), &page);
  page.findChild<BlocksManagerSheet *>()->closeButton()->click();
  settleUi();

  s.editExamQuietly([&](EditableExamState &exam) { exam.question(2).marks = 9; });
  showQualityAuditOfCurrentExam(s, &page);
  shoot(QStringLiteral("quality_audit"), &page);
  page.findChild<QualityAuditSheet *>()->closeButton()->click();
  settleUi();

  showAiExamGeneratorDialog(s, &page);
  shoot(QStringLiteral("ai_not_set_up"), &page);
  page.findChild<AiExamGeneratorSheet *>()->closeButton()->click();
  settleUi();
  FakeAiProxy proxy;
  showAiExamGeneratorDialog(s, &page);
  shoot(QStringLiteral("ai_sheet"), &page);
  page.findChild<AiExamGeneratorSheet *>()->closeButton()->click();
  settleUi();

  s.setLayoutControllerShown(false);
  s.setListeningScriptShown(true);
  shoot(QStringLiteral("listening_script"), &page);

  showLibrarianExamStudioTour(&page);
  auto *tour = page.findChild<LibrarianExamStudioTourDialog *>();
  ASSERT_TRUE(tour);
  settleUi();
  tour->grab().save(folder + QStringLiteral("/tour_page1.png"));
  tour->nextPage();
  tour->nextPage();
  settleUi();
  tour->grab().save(folder + QStringLiteral("/tour_page3.png"));
  AppTheme::apply(*qApp, true);
  for (int i = 0; i < 3; ++i) tour->nextPage();
  settleUi();
  tour->grab().save(folder + QStringLiteral("/tour_last_dark.png"));
  AppTheme::apply(*qApp, false);
  tour->reject();
}

}  // namespace
