#include <QLabel>
#include <QPushButton>

#include "exam_generator/blocks_manager_sheet.h"
#include "exam_generator/quality_audit_sheet.h"
#include "exam_pdf/exam_quality_issues.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_colors.h"
#include "studio_tools_fixture.h"

using namespace exam_generator;

namespace {

// Whether the sheet's title row draws that icon in that colour.
bool showsIcon(ExamScrollSheet *sheet, const char *icon, const QColor &color) {
  QLabel *mark = sheet->titleIcon();
  return mark->isVisibleTo(sheet) &&
         mark->pixmap().toImage() ==
             Icons::pixmap(QString::fromLatin1(icon), color, 24, sheet->devicePixelRatioF()).toImage();
}

ExamQualityIssue issue(ExamIssueSeverity severity, const char *title) {
  return {severity, QString::fromLatin1(title), QStringLiteral("detail"), QStringLiteral("fix")};
}

TEST_F(StudioToolsTest, AuditListsTheFindingsOfAnInvalidReportOnly) {
  AiExamGeneratorPageState &page = openPage("p6");
  ExamQualityReport valid;
  valid.currentTotal = valid.requiredTotal = 30;
  valid.issues = {issue(ExamIssueSeverity::warning, "w1"), issue(ExamIssueSeverity::warning, "w2")};
  showQualityAuditModal(page, window_.get(), valid);
  auto *sheet1 = sheet<QualityAuditSheet>();
  ASSERT_TRUE(sheet1);
  EXPECT_TRUE(showsIcon(sheet1, "verified_user", statusColors(false).success.accent)) << "the title row's mark";
  EXPECT_TRUE(find<QLabel>(sheet1, QStringLiteral("auditSuccessLine")));
  EXPECT_TRUE(sheet1->findChildren<QWidget *>(QStringLiteral("auditWarningCard")).isEmpty());
  sheet1->closeButton()->click();
  ASSERT_TRUE(closes<QualityAuditSheet>());

  ExamQualityReport invalid;
  invalid.currentTotal = 28;
  invalid.requiredTotal = 30;
  invalid.issues = {issue(ExamIssueSeverity::warning, "w1"), issue(ExamIssueSeverity::error, "e1"),
                    issue(ExamIssueSeverity::warning, "w2"), issue(ExamIssueSeverity::warning, "w3")};
  showQualityAuditModal(page, window_.get(), invalid);
  auto *sheet2 = sheet<QualityAuditSheet>();
  ASSERT_TRUE(sheet2);
  EXPECT_TRUE(showsIcon(sheet2, "assignment", statusColors(false).error.accent)) << "a checklist";
  EXPECT_FALSE(find<QLabel>(sheet2, QStringLiteral("auditSuccessLine")));
  QStringList order;
  for (QFrame *card : sheet2->findChildren<QFrame *>()) {
    if (card->objectName() == u"auditErrorCard") order << QStringLiteral("E");
    if (card->objectName() == u"auditWarningCard") order << QStringLiteral("W");
  }
  EXPECT_EQ(order, (QStringList{"W", "E", "W", "W"})) << "report order, errors and warnings mixed";
  EXPECT_TRUE(find<QLabel>(sheet2, QStringLiteral("auditTotals"))
                  ->text()
                  .startsWith(QStringLiteral(u"المجموع: 28 من 30 درجة")));
}

TEST_F(StudioToolsTest, RestoringTheOfficialDistributionFixesTheMarks) {
  AiExamGeneratorPageState &page = openPage("prep1");
  page.editExamQuietly([&](EditableExamState &exam) { exam.question(2).marks = 9; });
  page.editExamQuietly([&](EditableExamState &exam) { exam.totalMarks = 35; });
  const ExamQualityReport report = ExamQualityValidator::validate(*page.exam());
  const ExamQualityIssue mismatch = exam_quality_issues::marksMismatch(report.currentTotal, report.requiredTotal);
  ASSERT_TRUE(report.issues.contains(mismatch));
  const int revision = page.revision();

  showQualityAuditModal(page, window_.get(), report);
  auto *audit = sheet<QualityAuditSheet>();
  ASSERT_TRUE(audit);
  audit->restoreButton()->click();

  EXPECT_TRUE(closes<QualityAuditSheet>());
  EXPECT_GT(page.revision(), revision);
  EXPECT_EQ(page.exam()->totalMarks, 30);
  const ExamQualityReport after = ExamQualityValidator::validate(*page.exam());
  for (const ExamQualityIssue &found : after.issues) EXPECT_NE(found.titleAr, mismatch.titleAr);
}

TEST_F(StudioToolsTest, BlocksManagerMovesBlocksAndPagesWithOneUndoStepEach) {
  AiExamGeneratorPageState &page = openPage("p6");
  const EditableExamState &exam = *page.exam();
  openBlocksManagerModal(page, window_.get(), false);
  auto *manager = sheet<BlocksManagerSheet>();
  ASSERT_TRUE(manager);
  EXPECT_TRUE(showsIcon(manager, "dashboard_customize", AppTheme::current().primary)) << "the layout mark";
  // The sheet takes 82 % of the window's height whatever its list holds.
  auto *panel = window_->findChild<QFrame *>(QStringLiteral("bottomSheet"));
  ASSERT_TRUE(panel);
  const int tall = qRound(window_->height() * 0.82);
  EXPECT_TRUE(eventually([&] {
    return panel->height() == tall && panel->geometry().bottom() == window_->height() - 1;
  })) << panel->height();
  const QString first = page.activeBlocks().first().key;
  ASSERT_EQ(exam.getBlockPage(first, 1), 1);
  EXPECT_FALSE(find(manager, QStringLiteral("managerUp_") + first)) << "no up arrow on page 1";

  click(manager, QStringLiteral("managerDown_") + first);
  EXPECT_EQ(exam.getBlockPage(first, 1), 2);
  EXPECT_TRUE(find(manager, QStringLiteral("managerUp_") + first)) << "the sheet follows";
  const int pages = page.totalPagesCount();

  click(manager, QStringLiteral("managerAddPage"));
  EXPECT_EQ(page.totalPagesCount(), pages + 1);
  EXPECT_TRUE(find<QLabel>(manager, QStringLiteral("managerEmptyNote"))) << "the new page is empty";
  EXPECT_TRUE(
      find<QLabel>(manager, QStringLiteral("blocksManagerSummary"))->text().contains(QString::number(pages + 1)));

  settleUi();
  EXPECT_EQ(panel->height(), tall) << "a page more leaves the sheet as tall";

  click(manager, QStringLiteral("managerRemovePage"));
  EXPECT_EQ(page.totalPagesCount(), pages);
  click(manager, QStringLiteral("managerResetPages"));
  EXPECT_EQ(exam.getBlockPage(first, 1), 1) << "back to the automatic distribution";
  EXPECT_EQ(page.history().undoStack.size(), 4);
}

}  // namespace
