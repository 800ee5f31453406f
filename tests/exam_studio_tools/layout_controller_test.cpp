#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "exam_generator/exam_layout_actions.h"
#include "exam_generator/exam_layout_texts.h"
#include "exam_generator/question_layout_controller.h"
#include "platform/ui/status_colors.h"
#include "studio_tools_fixture.h"

using namespace exam_generator;

namespace {

class LayoutControllerTest : public StudioToolsTest {
 protected:
  QuestionLayoutController *openController(const char *grade) {
    AiExamGeneratorPageState &page = openPage(grade);
    page.setLayoutControllerShown(true);
    controller_ = new QuestionLayoutController(page, false, window_.get());
    controller_->show();
    return controller_;
  }
  QString statusLine() const { return find<QLabel>(controller_, QStringLiteral("layoutStatusLine"))->text(); }
  QuestionLayoutAdjustment selected() const {
    return page_->exam()->getAdjustmentForBlock(page_->selectedLayoutBlockKey());
  }

  QuestionLayoutController *controller_ = nullptr;
};

TEST(LayoutTexts, FiguresAreTruncatedPercentsAndSignedDecimals) {
  QuestionLayoutAdjustment a;
  a.fontScaleDelta = 0.08 + 0.08;
  EXPECT_EQ(fontPercent(0.08), 108);
  EXPECT_EQ(fontPercent(a.fontScaleDelta), 115) << "115.99999999999999 is not rounded up";
  EXPECT_EQ(signedOneDecimal(0.0), QStringLiteral("+0.0"));
  EXPECT_EQ(signedOneDecimal(-0.8), QStringLiteral("-0.8"));
  a.offsetY = -8.5;
  a.passageFontScaleDelta = 0.08;
  EXPECT_EQ(layoutStatusLine(QStringLiteral("Q1"), a, 2, 3),
            QStringLiteral(u"[Q1] إزاحة: Y=-8 X=0 | خط: 115% (قطعة: 124%) | سطور: +0.0 | صفحة: 2 من 3"));

  QuestionLayoutAdjustment onlyX;
  onlyX.offsetX = 8;
  EXPECT_EQ(blockSummaryLine(onlyX), QString()) << "a horizontal offset alone does not show";
  QuestionLayoutAdjustment tighter;
  tighter.fontScaleDelta = -0.06;
  tighter.lineSpacingDelta = -1.2;
  EXPECT_EQ(blockSummaryLine(tighter), QStringLiteral(u"حجم الخط: 94% | تباعد السطور: -1.2"));
}

TEST_F(LayoutControllerTest, ScalesAndSpacesTheSelectedBlockWithUndoAndRedo) {
  openController("p6");
  AiExamGeneratorPageState &page = *page_;
  const int revision = page.revision();
  click(controller_, QStringLiteral("layoutFontLarger"));
  EXPECT_TRUE(statusLine().contains(QStringLiteral(u"خط: 108%")));
  click(controller_, QStringLiteral("layoutFontLarger"));
  EXPECT_TRUE(statusLine().contains(QStringLiteral(u"خط: 115%"))) << statusLine().toStdString();
  EXPECT_TRUE(statusLine().contains(QStringLiteral(u"سطور: +0.0")));
  click(controller_, QStringLiteral("layoutLinesTighter"));
  EXPECT_TRUE(statusLine().contains(QStringLiteral(u"سطور: -0.8")));
  click(controller_, QStringLiteral("layoutShiftDown"));
  click(controller_, QStringLiteral("layoutShiftLeft"));
  EXPECT_DOUBLE_EQ(selected().offsetY, 8.0);
  EXPECT_DOUBLE_EQ(selected().offsetX, -8.0);
  EXPECT_EQ(page.revision(), revision + 5) << "every step refreshes the preview";

  click(controller_, QStringLiteral("layoutUndo"));
  click(controller_, QStringLiteral("layoutUndo"));
  EXPECT_DOUBLE_EQ(selected().offsetY, 0.0);
  EXPECT_TRUE(find(controller_, QStringLiteral("layoutRedo"))->isEnabled());
  click(controller_, QStringLiteral("layoutRedo"));
  EXPECT_DOUBLE_EQ(selected().offsetY, 8.0);
  click(controller_, QStringLiteral("layoutFontSmaller"));
  EXPECT_FALSE(find(controller_, QStringLiteral("layoutRedo"))->isEnabled()) << "a new change ends redo";

  for (int i = 0; i < 31; ++i) nudgeSelectedBlock(page, {.offsetX = 1});
  int undos = 0;
  while (canUndoLayout(page)) {
    undoLayout(page);
    ++undos;
  }
  EXPECT_EQ(undos, 30);

  const int steps = page.history().undoStack.size();
  page.editExamQuietly([&](EditableExamState &exam) { exam.resetBlockAdjustment(page.selectedLayoutBlockKey()); });
  click(controller_, QStringLiteral("layoutReset"));
  EXPECT_EQ(page.history().undoStack.size(), steps + 1) << "a reset of an untouched block is still a step";
}

// However narrow the bar, the whole status line shows (wrapped), framed in the warning colours
// once the block is adjusted; nothing of it is left to a tooltip.
TEST_F(LayoutControllerTest, TheStatusLineShowsWholeWhenTheBlockIsAdjusted) {
  openController("p6");
  // In a narrow column, as in the split view's preview pane.
  QWidget column(window_.get());
  auto *layout = new QVBoxLayout(&column);
  layout->addWidget(controller_);
  layout->addStretch(1);
  column.setGeometry(0, 0, 420, 800);
  column.show();
  click(controller_, QStringLiteral("layoutFontLarger"));
  click(controller_, QStringLiteral("layoutFontLarger"));
  settleUi();
  auto *status = find<QLabel>(controller_, QStringLiteral("layoutStatusLine"));
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->text().contains(QStringLiteral(u"خط: 115% | سطور: +0.0 | صفحة: 1 من ")));
  EXPECT_TRUE(status->wordWrap());
  EXPECT_LE(status->width(), controller_->width());
  EXPECT_GE(status->height(), status->heightForWidth(status->width())) << "every wrapped line has its room";
  EXPECT_TRUE(status->toolTip().isEmpty());
  EXPECT_TRUE(status->styleSheet().contains(styleSheetColor(statusColors(false).warning.container)));
}

// The history holds the layout alone: an edit of the questions is no step, and undoing a layout
// step leaves the edits made since as they are.
TEST_F(LayoutControllerTest, LayoutUndoLeavesQuestionEditsAlone) {
  openController("p6");
  AiExamGeneratorPageState &page = *page_;
  page.editExam([](EditableExamState &exam) { exam.schoolName = QStringLiteral("First"); });
  EXPECT_FALSE(find(controller_, QStringLiteral("layoutUndo"))->isEnabled()) << "an edit leaves nothing to undo";
  click(controller_, QStringLiteral("layoutFontLarger"));
  const EditableExamState adjusted = *page.exam();
  page.editExam([](EditableExamState &exam) { exam.swapEntireQuestionSection(2); });
  const EditableExamState edited = *page.exam();
  ASSERT_FALSE(edited == adjusted);

  click(controller_, QStringLiteral("layoutUndo"));
  EXPECT_DOUBLE_EQ(selected().fontScaleDelta, 0.0);
  EXPECT_TRUE(page.exam()->selectedMcqs == edited.selectedMcqs) << "the swap made after the step stays";
  EXPECT_EQ(page.exam()->schoolName, QStringLiteral("First"));
  click(controller_, QStringLiteral("layoutRedo"));
  EXPECT_DOUBLE_EQ(selected().fontScaleDelta, 0.08);
  EXPECT_TRUE(page.exam()->selectedMcqs == edited.selectedMcqs);
  EXPECT_EQ(page.history().undoStack.size(), 1) << "the one layout step";
}

TEST_F(LayoutControllerTest, MovesTheBlockBetweenPagesAndKeepsASelection) {
  openController("p6");
  AiExamGeneratorPageState &page = *page_;
  const QString key = page.selectedLayoutBlockKey();
  EXPECT_FALSE(find(controller_, QStringLiteral("layoutPrevPage"))) << "page 1 has no previous page";
  EXPECT_EQ(find<QToolButton>(controller_, QStringLiteral("layoutNextPage"))->toolTip(),
            QStringLiteral(u"نقل هذا البلوك للصفحة التالية (ص2)"));
  click(controller_, QStringLiteral("layoutNextPage"));
  EXPECT_EQ(page.exam()->getBlockPage(key, 1), 2);
  EXPECT_TRUE(find(controller_, QStringLiteral("layoutPrevPage")));
  EXPECT_TRUE(find(controller_, QStringLiteral("layoutRemovePage")));

  const QList<ExamBlockItem> blocks = page.activeBlocks();
  click(controller_, QStringLiteral("layoutChip_") + blocks.at(2).key);
  EXPECT_EQ(page.selectedLayoutBlockKey(), blocks.at(2).key);
  page.selectLayoutBlock(QStringLiteral("gone"));
  EXPECT_EQ(page.selectedLayoutBlockKey(), blocks.first().key) << "a missing block falls back to the first";

  click(controller_, QStringLiteral("layoutHide"));
  EXPECT_FALSE(page.showLayoutController());
}

TEST_F(LayoutControllerTest, PassageToolsOnlyForABlockWithText) {
  openController("p6");
  AiExamGeneratorPageState &page = *page_;
  QString passageKey, plainKey;
  for (const ExamBlockItem &item : page.activeBlocks()) {
    const bool hasText = !item.block.passageOrDialogueText.value_or(QString()).trimmed().isEmpty();
    (hasText ? passageKey : plainKey) = item.key;
  }
  ASSERT_FALSE(passageKey.isEmpty());
  page.selectLayoutBlock(plainKey);
  EXPECT_FALSE(find<QWidget>(controller_, QStringLiteral("layoutPassageToolbar")));
  page.selectLayoutBlock(passageKey);
  ASSERT_TRUE(find<QWidget>(controller_, QStringLiteral("layoutPassageToolbar")));
  click(controller_, QStringLiteral("passageFontLarger"));
  EXPECT_EQ(find<QLabel>(controller_, QStringLiteral("passageFontBadge"))->text(), QStringLiteral(u"خط القطعة: 108%"));
  click(controller_, QStringLiteral("passageReset"));
  EXPECT_DOUBLE_EQ(selected().passageFontScaleDelta, 0.0);
}

TEST_F(LayoutControllerTest, ADragShiftsAtOnceAndRefreshesOnRelease) {
  openController("p6");
  AiExamGeneratorPageState &page = *page_;
  QWidget *handle = find<QWidget>(controller_, QStringLiteral("layoutDrag"));
  ASSERT_TRUE(handle);
  const int revision = page.revision();
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 15), handle->mapToGlobal(QPointF(5, 15)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(handle, &move);
  EXPECT_DOUBLE_EQ(selected().offsetY, 8.0);
  EXPECT_EQ(page.revision(), revision) << "no refresh while dragging";
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(5, 15));
  EXPECT_EQ(page.revision(), revision + 1);
}

}  // namespace

#include "exam_generator/exam_pdf_output.h"
#include "platform/pdf/pdf_page_raster.h"

namespace {

TEST_F(LayoutControllerTest, TheSavedPdfCarriesTheLayout) {
  openController("p6");
  AiExamGeneratorPageState &page = *page_;
  const QByteArray plain = pdf::rasterizePdfPagePng(runTask(generateCurrentPdfBytes(page)), 0, 40);
  const QString key = page.selectedLayoutBlockKey();
  const int number = page.activeBlocks().first().block.number;

  click(controller_, QStringLiteral("layoutFontLarger"));
  click(controller_, QStringLiteral("layoutNextPage"));

  const ExamDocumentContent document = currentDocumentContent(page);
  bool found = false;
  for (const ExamQuestionBlock &block : document.blocksOfPage(2)) {
    if (block.number != number || block.isContinuationBlock) continue;
    found = true;
    EXPECT_DOUBLE_EQ(block.fontScaleDelta, 0.08);
  }
  EXPECT_TRUE(found) << key.toStdString() << " prints on page 2";
  EXPECT_NE(pdf::rasterizePdfPagePng(runTask(generateCurrentPdfBytes(page)), 0, 40), plain) << "page 1 changed";
}

}  // namespace
