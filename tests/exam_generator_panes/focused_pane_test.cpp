// The focused editor pane: its tabs select a section, its editor area follows the selection
// and the exam, and an index the new grade lacks falls back to the header.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "platform/core/brand_colors.h"
#include "exam_generator/editor_sections.h"
#include "pane_fixture.h"
#include "support/waits.h"

using namespace exam_generator;

namespace {
class FocusedPaneTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    pane_ = buildFocusedBottomEditorPane(*page_, false, nullptr);
    showInWindow(pane_);
  }

  QList<QPushButton *> tabs() const {
    QList<QPushButton *> out;
    for (QPushButton *tab : pane_->findChildren<QPushButton *>(QStringLiteral("sectionTab"))) {
      if (tab->isVisible()) out << tab;
    }
    std::sort(out.begin(), out.end(), [](QPushButton *a, QPushButton *b) {
      return a->property("sectionIdx").toInt() < b->property("sectionIdx").toInt();
    });
    return out;
  }
  bool showsHeaderEditor() const {
    QWidget *editor = pane_->findChild<QWidget *>(QStringLiteral("headerMetadataEditor"));
    return editor && editor->isVisible();
  }
  // The object name of the editor card on show, empty for none.
  QString shownCard() const {
    for (QWidget *card : pane_->findChildren<QWidget *>()) {
      if (card->property("sectionCard").toBool() && card->isVisible()) return card->objectName();
    }
    return {};
  }
  QStringList mcqQuestions() const {
    QStringList out;
    for (const Json &m : page_->exam()->selectedMcqs) out << QString::fromStdString(m.value("q", std::string()));
    return out;
  }

  QWidget *pane_ = nullptr;
};
}  // namespace

namespace {
// A selected tab is filled with its section's colour and writes on it in white.
// A selected tab is filled with its section's colour: its label is in the white or the deep navy
// that reads on the fill, where an unselected tab writes the section's colour.
bool hasFilledLabel(QPushButton *tab) {
  tab->ensurePolished();
  const QColor text = tab->palette().color(QPalette::ButtonText);
  return text == QColor(Qt::white) || text == QColor(BrandColors::deepNavy);
}
}  // namespace

TEST_F(FocusedPaneTest, TappingATabSelectsItsSection) {
  ASSERT_EQ(tabs().size(), 9);
  EXPECT_TRUE(showsHeaderEditor());
  EXPECT_TRUE(hasFilledLabel(tabs().at(0))) << "the selected tab is filled";

  QTest::mouseClick(tabs().at(5), Qt::LeftButton);  // p6: brackets
  EXPECT_EQ(page_->selectedSectionIdx(), 5);
  EXPECT_EQ(page_->revision(), 0) << "selecting changes no exam";
  QTRY_COMPARE(shownCard(), QStringLiteral("bracketCard"));
  EXPECT_FALSE(showsHeaderEditor());
  EXPECT_TRUE(hasFilledLabel(tabs().at(5)));
  EXPECT_FALSE(hasFilledLabel(tabs().at(0)));

  QTest::mouseClick(tabs().at(0), Qt::LeftButton);
  EXPECT_EQ(page_->selectedSectionIdx(), 0);
  QTRY_VERIFY(showsHeaderEditor());
  EXPECT_TRUE(shownCard().isEmpty());
}

TEST_F(FocusedPaneTest, AnEditFromTheCardChangesTheExamAndTheCardFollows) {
  selectEditorSection(*page_, 2);
  QTRY_COMPARE(shownCard(), QStringLiteral("mcqCard"));
  const QStringList before = mcqQuestions();
  QPointer<QWidget> card = pane_->findChild<QWidget *>(QStringLiteral("mcqCard"));
  QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("swapItemButton")), Qt::LeftButton);
  EXPECT_NE(mcqQuestions(), before);
  EXPECT_EQ(page_->revision(), 1);
  QTRY_VERIFY(card.isNull());  // drawn again from the exam
  EXPECT_EQ(shownCard(), QStringLiteral("mcqCard"));
}

TEST_F(FocusedPaneTest, LabelsFollowTheMarks) {
  page_->editExam([](EditableExamState &exam) { exam.question(2).marks = 9; });
  EXPECT_TRUE(tabs().at(2)->text().contains(QStringLiteral("(9M)")));
}

TEST_F(FocusedPaneTest, AnIndexTheNewGradeLacksFallsBackToTheHeader) {
  setSmallExam(*page_, QStringLiteral("prep1"));
  page_->selectSection(page_->selectedSectionIdx());
  QTest::mouseClick(tabs().at(8), Qt::LeftButton);
  EXPECT_EQ(page_->selectedSectionIdx(), 8);
  setSmallExam(*page_, QStringLiteral("sec3"));
  page_->markExamChanged();
  runQueuedWork();
  EXPECT_EQ(page_->selectedSectionIdx(), 0);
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
  EXPECT_TRUE(page_->exam()->gradeHeaderEn.endsWith(QStringLiteral("ab")));
}
