// The focused editor pane: its tabs select a section, its editor area follows the selection
// and the exam, and an index the new grade lacks falls back to the header.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <QPushButton>

#include "exam_generator/editor_sections.h"
#include "pane_fixture.h"
#include "support/waits.h"

using namespace exam_generator;

namespace {
class FocusedPaneTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    pane_ = _buildFocusedBottomEditorPane(*page_, false, nullptr);
    showInWindow(pane_);
  }

  QList<QPushButton *> tabs() const {
    QList<QPushButton *> out;
    for (QPushButton *tab : pane_->findChildren<QPushButton *>(QStringLiteral("sectionTab"))) {
      if (tab->isVisible()) out << tab;
    }
    std::sort(out.begin(), out.end(),
              [](QPushButton *a, QPushButton *b) { return a->property("sectionIdx").toInt() < b->property("sectionIdx").toInt(); });
    return out;
  }
  bool showsHeaderEditor() const {
    QWidget *editor = pane_->findChild<QWidget *>(QStringLiteral("headerMetadataEditor"));
    return editor && editor->isVisible();
  }
  QStringList shownPrompts() const {
    QStringList out;
    for (QLabel *label : pane_->findChildren<QLabel *>(QStringLiteral("sectionItemPrompt"))) {
      if (label->isVisible()) out << label->text();
    }
    return out;
  }

  QWidget *pane_ = nullptr;
};
}  // namespace

TEST_F(FocusedPaneTest, TappingATabSelectsItsSection) {
  ASSERT_EQ(tabs().size(), 9);
  EXPECT_TRUE(showsHeaderEditor());
  EXPECT_TRUE(tabs().at(0)->styleSheet().contains(QStringLiteral("color: rgba(255, 255, 255")))
      << "the selected tab has a white label";

  QTest::mouseClick(tabs().at(5), Qt::LeftButton);  // p6: brackets
  EXPECT_EQ(page_->_selectedSectionIdx, 5);
  EXPECT_EQ(page_->_revision, 0) << "selecting changes no exam";
  runQueuedWork();
  EXPECT_FALSE(showsHeaderEditor());
  const QStringList prompts = shownPrompts();
  ASSERT_FALSE(prompts.isEmpty());
  for (const QString &p : prompts) EXPECT_TRUE(p.contains(QStringLiteral("B"))) << p.toStdString();
  EXPECT_TRUE(tabs().at(5)->styleSheet().contains(QStringLiteral("color: rgba(255, 255, 255")));
  EXPECT_FALSE(tabs().at(0)->styleSheet().contains(QStringLiteral("color: rgba(255, 255, 255")));

  QTest::mouseClick(tabs().at(0), Qt::LeftButton);
  EXPECT_EQ(page_->_selectedSectionIdx, 0);
  runQueuedWork();
  EXPECT_TRUE(showsHeaderEditor());
  EXPECT_TRUE(shownPrompts().isEmpty());
}

TEST_F(FocusedPaneTest, TheSectionsSwapChangesTheExamAndTheShownItems) {
  selectEditorSection(*page_, 2);
  runQueuedWork();
  const QStringList before = shownPrompts();
  const EditableExamState exam = *page_->_state;
  QTest::mouseClick(pane_->findChild<QPushButton *>(QStringLiteral("swapSectionButton")), Qt::LeftButton);
  runQueuedWork();
  EXPECT_NE(page_->_state->selectedMcqs, exam.selectedMcqs);
  EXPECT_EQ(page_->_revision, 1);
  EXPECT_NE(shownPrompts(), before);
}

TEST_F(FocusedPaneTest, LabelsFollowTheMarks) {
  page_->setState([&] {
    page_->_state->question(2).marks = 9;
    page_->_markDirty();
  });
  EXPECT_TRUE(tabs().at(2)->text().endsWith(QStringLiteral("(9M)")));
}

TEST_F(FocusedPaneTest, AnIndexTheNewGradeLacksFallsBackToTheHeader) {
  page_->setState([&] { setSmallExam(*page_, QStringLiteral("prep1")); });
  QTest::mouseClick(tabs().at(8), Qt::LeftButton);
  EXPECT_EQ(page_->_selectedSectionIdx, 8);
  page_->setState([&] {
    setSmallExam(*page_, QStringLiteral("sec3"));
    page_->_markDirty();
  });
  runQueuedWork();
  EXPECT_EQ(page_->_selectedSectionIdx, 0);
  EXPECT_EQ(tabs().size(), 7);
  EXPECT_TRUE(showsHeaderEditor());
}

TEST_F(FocusedPaneTest, TypingInTheHeaderSectionKeepsTheEditor) {
  QWidget *editor = pane_->findChild<QWidget *>(QStringLiteral("headerMetadataEditor"));
  auto *grade = pane_->findChild<QWidget *>(QStringLiteral("gradeRow"))->findChild<QLineEdit *>();
  grade->setFocus();
  QTest::keyClicks(grade, QStringLiteral("ab"));
  runQueuedWork();
  EXPECT_EQ(pane_->findChild<QWidget *>(QStringLiteral("headerMetadataEditor")), editor);
  EXPECT_TRUE(grade->hasFocus());
  EXPECT_TRUE(page_->_state->gradeHeaderEn.endsWith(QStringLiteral("ab")));
}
