#include <QLabel>
#include <QPushButton>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_generator/exam_grade_picker_sheet.h"
#include "exam_generator/exam_grade_unit_pickers.h"
#include "exam_generator/exam_picker_row.h"
#include "exam_generator/exam_unit_picker_sheet.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/icons.h"
#include "sheet_test.h"

namespace {

class GradePickerTest : public SheetTest {
 protected:
  ExamGradePickerSheet *open(const QString &selected) {
    exam_generator::openGradePickerModal(*page_, window_.get(), selected);
    return openSheet<ExamGradePickerSheet>();
  }
  ExamPickerRow *row(ExamGradePickerSheet *sheet, const QString &id) {
    const auto &grades = AiExamGeneratorPageState::examGrades();
    for (int i = 0; i < grades.size(); ++i)
      if (grades[i].id == id) return sheet->rows().at(i);
    return nullptr;
  }
};

TEST_F(GradePickerTest, ListsTheNineGradesWithTheGivenOneMarked) {
  ExamGradePickerSheet *sheet = open(QStringLiteral("prep2"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral(u"اختر الصف الدراسي (المناهج الرسمية الجديدة 2026 / 2027)"));
  const auto &grades = AiExamGeneratorPageState::examGrades();
  ASSERT_EQ(sheet->rows().size(), 9);
  for (int i = 0; i < grades.size(); ++i) {
    const ExamPickerRow *r = sheet->rows()[i];
    const bool selected = grades[i].id == QStringLiteral("prep2");
    EXPECT_EQ(r->isSelected(), selected) << i;
    EXPECT_EQ(r->iconName(), selected ? QStringLiteral("check") : QStringLiteral("school")) << i;
    EXPECT_EQ(r->title(), grades[i].name) << i;
    EXPECT_EQ(r->subtitle(),
              bidi::leftToRightLine(grades[i].nameEn + QStringLiteral("  •  ") + grades[i].blueprintSummary))
        << i;
  }
  QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(closes<ExamGradePickerSheet>());
  EXPECT_EQ(rebuilds_, 0);
}

TEST_F(GradePickerTest, ANewGradeStartsASingleUnitExamOfItsFirstUnit) {
  page_->chooseUnits({2, 3});
  rebuilds_ = 0;
  ExamGradePickerSheet *sheet = open(page_->gradeId());
  QTest::mouseClick(row(sheet, QStringLiteral("prep1")), Qt::LeftButton);
  EXPECT_TRUE(closes<ExamGradePickerSheet>());
  EXPECT_EQ(rebuilds_, 1);
  EXPECT_EQ(page_->gradeId(), QStringLiteral("prep1"));
  EXPECT_EQ(page_->unitNumber(), 1);
  EXPECT_TRUE(page_->cumulativeUnits().isEmpty());
  EXPECT_EQ(page_->exam()->unit.gradeId, QStringLiteral("prep1"));
  EXPECT_EQ(page_->exam()->unit.unitNumber, 1);
}

TEST_F(GradePickerTest, TheCurrentGradeAgainChangesNothing) {
  editExam();
  const int revision = page_->revision();
  ExamGradePickerSheet *sheet = open(QStringLiteral("p6"));
  QTest::mouseClick(row(sheet, QStringLiteral("p6")), Qt::LeftButton);
  EXPECT_TRUE(closes<ExamGradePickerSheet>());
  EXPECT_EQ(rebuilds_, 0);
  EXPECT_EQ(page_->revision(), revision);
  EXPECT_TRUE(examKeepsEdit());
}

class UnitPickerTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    units_ = ComprehensiveCurriculumBank::getUnitsForGrade(QStringLiteral("p6"));
    ASSERT_GE(units_.size(), 4);
  }
  ExamUnitPickerSheet *open(int currentUnit) {
    exam_generator::openUnitPickerModal(*page_, window_.get(), units_, currentUnit);
    return openSheet<ExamUnitPickerSheet>();
  }
  static void tap(ExamUnitPickerSheet *sheet, int unitNumber) {
    QTest::mouseClick(sheet->rows().at(unitNumber - 1), Qt::LeftButton);
  }
  static void toMultiUnit(ExamUnitPickerSheet *sheet) {
    QTest::mouseClick(sheet->modeChips()->chip(1), Qt::LeftButton);
    ASSERT_TRUE(sheet->isMultiUnit());
  }
  static QList<int> ticked(ExamUnitPickerSheet *sheet) {
    QList<int> out;
    for (int i = 0; i < sheet->rows().size(); ++i)
      if (sheet->rows()[i]->isSelected()) out << i + 1;
    return out;
  }

  UnitList units_;
};

TEST_F(UnitPickerTest, ShowsEachUnitWithItsPoolsInSingleMode) {
  ExamUnitPickerSheet *sheet = open(2);
  ASSERT_NE(sheet, nullptr);
  // The English grade header ends the Arabic title as a run of its own.
  EXPECT_EQ(sheet->titleLabel()->text(),
            bidi::rightToLeftLine(QStringLiteral(u"اختيار الوحدة أو دمج عدة وحدات — ") + page_->exam()->gradeHeaderEn));
  EXPECT_FALSE(sheet->isMultiUnit());
  EXPECT_EQ(sheet->modeChips()->chip(0)->text(), QStringLiteral(u"وحدة محددة"));
  EXPECT_EQ(sheet->modeChips()->chip(1)->text(), QStringLiteral(u"دمج عدة وحدات (شامل)"));
  EXPECT_EQ(sheet->modeChips()->selectedIndex(), 0);
  EXPECT_FALSE(sheet->applyButton()->isVisible());
  EXPECT_FALSE(sheet->toggleAllButton()->isVisible());
  ASSERT_EQ(sheet->rows().size(), units_.size());
  for (int i = 0; i < units_.size(); ++i) {
    const ExamPickerRow *r = sheet->rows()[i];
    EXPECT_EQ(r->title(), units_[i]->unitTitleEn);
    EXPECT_EQ(r->badge(),
              QStringLiteral("%1 MCQs • %2 Struct").arg(units_[i]->mcqs.size()).arg(units_[i]->brackets.size()));
    EXPECT_EQ(r->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(r->isSelected(), i == 1);
    EXPECT_EQ(r->iconName(), i == 1 ? QStringLiteral("check") : QStringLiteral("menu_book"));
  }
}

TEST_F(UnitPickerTest, ATapInSingleModeRebuildsEvenTheShownUnit) {
  for (int unit : {1, 3}) {
    editExam();
    rebuilds_ = 0;
    tap(open(1), unit);
    EXPECT_TRUE(closes<ExamUnitPickerSheet>());
    EXPECT_EQ(rebuilds_, 1) << unit;
    EXPECT_FALSE(examKeepsEdit()) << unit;
    EXPECT_EQ(page_->unitNumber(), unit);
    EXPECT_EQ(page_->exam()->unit.unitNumber, unit);
  }
}

TEST_F(UnitPickerTest, TickingThreeUnitsGivesACumulativeExam) {
  ExamUnitPickerSheet *sheet = open(3);
  toMultiUnit(sheet);
  EXPECT_TRUE(sheet->applyButton()->isVisible());
  EXPECT_EQ(ticked(sheet), QList<int>{3});
  EXPECT_EQ(sheet->rows()[2]->iconName(), QStringLiteral("check_box"));
  EXPECT_EQ(sheet->rows()[0]->iconName(), QStringLiteral("check_box_outline_blank"));
  tap(sheet, 1);
  tap(sheet, 2);
  EXPECT_EQ(ticked(sheet), (QList<int>{1, 2, 3}));
  EXPECT_EQ(sheet->countLabel()->text(), QStringLiteral(u"المحدد: 3 من %1 وحدات").arg(units_.size()));
  EXPECT_EQ(sheet->applyButton()->text(), QStringLiteral(u"توليد امتحان تراكمي (3 وحدات)"));
  QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
  EXPECT_TRUE(closes<ExamUnitPickerSheet>());
  EXPECT_EQ(rebuilds_, 1);
  EXPECT_EQ(page_->cumulativeUnits(), (QSet<int>{1, 2, 3}));
  EXPECT_EQ(page_->unitNumber(), 1);
  EXPECT_EQ(page_->exam()->unitTitle, QStringLiteral(u"Units 1, 2, 3 — Cumulative Exam"));
}

TEST_F(UnitPickerTest, TheLastTickedUnitStaysAndAppliesAsASingleUnit) {
  ExamUnitPickerSheet *sheet = open(2);
  toMultiUnit(sheet);
  tap(sheet, 2);
  EXPECT_EQ(ticked(sheet), QList<int>{2});
  EXPECT_EQ(sheet->applyButton()->text(), QStringLiteral(u"تطبيق الوحدة المحددة"));
  QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
  EXPECT_TRUE(closes<ExamUnitPickerSheet>());
  EXPECT_TRUE(page_->cumulativeUnits().isEmpty());
  EXPECT_EQ(page_->unitNumber(), 2);
  EXPECT_EQ(page_->exam()->unit.unitNumber, 2);
}

TEST_F(UnitPickerTest, SelectAllThenCancelAllLeavesTheFirstUnit) {
  ExamUnitPickerSheet *sheet = open(3);
  toMultiUnit(sheet);
  EXPECT_EQ(sheet->toggleAllButton()->text(), QStringLiteral(u"كل الوحدات (شامل)"));
  QTest::mouseClick(sheet->toggleAllButton(), Qt::LeftButton);
  EXPECT_EQ(ticked(sheet).size(), units_.size());
  EXPECT_EQ(sheet->toggleAllButton()->text(), QStringLiteral(u"إلغاء الكل"));
  QTest::mouseClick(sheet->toggleAllButton(), Qt::LeftButton);
  EXPECT_EQ(ticked(sheet), QList<int>{1});
  EXPECT_EQ(sheet->countLabel()->text(), QStringLiteral(u"المحدد: 1 من %1 وحدات").arg(units_.size()));
}

TEST_F(UnitPickerTest, ClosingWithoutApplyingChangesNothing) {
  page_->chooseUnits({2, 4});
  editExam();
  rebuilds_ = 0;
  ExamUnitPickerSheet *sheet = open(2);
  EXPECT_TRUE(sheet->isMultiUnit());
  EXPECT_EQ(ticked(sheet), (QList<int>{2, 4}));
  tap(sheet, 5);
  QTest::mouseClick(sheet->modeChips()->chip(0), Qt::LeftButton);
  // With a cumulative exam open, single mode marks no unit.
  EXPECT_EQ(ticked(sheet), QList<int>());
  QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(closes<ExamUnitPickerSheet>());
  EXPECT_EQ(rebuilds_, 0);
  EXPECT_EQ(page_->cumulativeUnits(), (QSet<int>{2, 4}));
  EXPECT_TRUE(examKeepsEdit());
}

TEST(ExamSheetIcons, EveryIconTheSheetsUseIsDrawn) {
  for (const char *name :
       {"close", "check", "school", "menu_book", "check_box", "check_box_outline_blank", "select_all", "check_circle"})
    EXPECT_TRUE(Icons::has(QString::fromLatin1(name))) << name;
}

}  // namespace
