#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "exam_generator/template_and_font_sheet.h"
#include "exam_generator/template_choice_card.h"
#include "sheet_test.h"
#include "support/waits.h"

namespace {

class TemplateAndFontSheetTest : public SheetTest {
 protected:
  TemplateAndFontSheet *open() {
    exam_generator::openTemplateAndFontModal(*page_, window_.get());
    return openSheet<TemplateAndFontSheet>();
  }
  void click(QPushButton *button, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::mouseClick(button, Qt::LeftButton);
  }
  double scale() const { return page_->exam()->fontScale; }
  double spacing() const { return page_->exam()->globalLineSpacingDelta; }
};

TEST_F(TemplateAndFontSheetTest, ACardTapSetsTheTemplateAndTheSheetStaysOpen) {
  TemplateAndFontSheet *sheet = open();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral(u"اختيار القالب التصميمي وحجم الخط"));
  EXPECT_TRUE(sheet->card(ExamTemplateType::modernClean)->isCurrent());
  EXPECT_EQ(sheet->card(ExamTemplateType::classicMinistry)->title(),
            QStringLiteral(u"القالب الأكاديمي الرسمي (Official Academic)"));

  for (ExamTemplateType type : {ExamTemplateType::centerAcademy, ExamTemplateType::centerAcademy}) {
    const int revision = page_->revision();
    QTest::mouseClick(sheet->card(type), Qt::LeftButton);
    EXPECT_EQ(page_->currentTemplate(), type);
    // Choosing the current design again still renders the preview anew.
    EXPECT_EQ(page_->revision(), revision + 1);
  }
  for (ExamTemplateType type : ExamTemplateTypes::all)
    EXPECT_EQ(sheet->card(type)->isCurrent(), type == ExamTemplateType::centerAcademy);
  settleUi();
  EXPECT_EQ(window_->findChild<TemplateAndFontSheet *>(), sheet);
}

// One row of a button table: the value before, the button and how often it is pressed, and
// what the value, its chip and its slider show afterwards.
struct ButtonStep {
  double from;
  QPushButton *button;
  int presses;
  double expected;
  const char *chip;
  int slider;
};

TEST_F(TemplateAndFontSheetTest, FontScaleButtonsAndSlider) {
  TemplateAndFontSheet *sheet = open();
  EXPECT_EQ(sheet->fontScaleChip()->text(), QStringLiteral("102%"));
  EXPECT_EQ(sheet->fontScaleSlider()->value(), 102);

  const ButtonStep steps[] = {
      {0.5, sheet->smallerFontButton(), 1, 0.45, "45%", 50},   {0.5, sheet->smallerFontButton(), 5, 0.4, "40%", 50},
      {2.4, sheet->largerFontButton(), 1, 2.45, "245%", 220},  {2.4, sheet->largerFontButton(), 4, 2.5, "250%", 220},
      {1.02, sheet->largerFontButton(), 1, 1.07, "107%", 107}, {1.02, sheet->defaultFontButton(), 1, 1.0, "100%", 100},
  };
  for (const ButtonStep &s : steps) {
    page_->editExamQuietly([&](EditableExamState &exam) { exam.fontScale = s.from; });
    const int revision = page_->revision();
    click(s.button, s.presses);
    EXPECT_DOUBLE_EQ(scale(), s.expected) << s.from << " x" << s.presses;
    EXPECT_EQ(sheet->fontScaleChip()->text(), QString::fromLatin1(s.chip)) << s.from;
    EXPECT_EQ(sheet->fontScaleSlider()->value(), s.slider) << s.from;
    EXPECT_EQ(page_->revision(), revision + s.presses) << s.from;
  }
  EXPECT_EQ(scale(), 1.0);  // exactly, not the new exam's 1.02

  sheet->fontScaleSlider()->setValue(150);
  EXPECT_DOUBLE_EQ(scale(), 1.5);
  EXPECT_EQ(sheet->fontScaleChip()->text(), QStringLiteral("150%"));
  // Between two steps the slider snaps to the nearer one.
  sheet->fontScaleSlider()->setValue(173);
  EXPECT_DOUBLE_EQ(scale(), 1.7);
  EXPECT_EQ(sheet->fontScaleSlider()->value(), 170);
}

TEST_F(TemplateAndFontSheetTest, LineSpacingButtonsAndSlider) {
  TemplateAndFontSheet *sheet = open();
  EXPECT_EQ(sheet->lineSpacingChip()->text(), QStringLiteral("+0.0 pt"));

  const ButtonStep steps[] = {
      {0.0, sheet->widerButton(), 25, 12.5, "+12.5 pt", 100},
      {0.0, sheet->narrowerButton(), 3, -1.5, "-1.5 pt", -15},
      {-0.5, sheet->widerButton(), 1, 0.0, "+0.0 pt", 0},
      {-4.0, sheet->narrowerButton(), 1, -4.5, "-4.5 pt", -30},
      {7.3, sheet->standardSpacingButton(), 1, 0.0, "+0.0 pt", 0},
  };
  for (const ButtonStep &s : steps) {
    page_->editExamQuietly([&](EditableExamState &exam) { exam.globalLineSpacingDelta = s.from; });
    click(s.button, s.presses);
    EXPECT_DOUBLE_EQ(spacing(), s.expected) << s.from;
    EXPECT_EQ(sheet->lineSpacingChip()->text(), QString::fromUtf8(s.chip)) << s.from;
    EXPECT_EQ(sheet->lineSpacingSlider()->value(), s.slider) << s.from;
  }

  sheet->lineSpacingSlider()->setValue(-20);
  EXPECT_DOUBLE_EQ(spacing(), -2.0);
  EXPECT_EQ(sheet->lineSpacingChip()->text(), QStringLiteral("-2.0 pt"));
  // The font scale is a separate value.
  EXPECT_DOUBLE_EQ(scale(), 1.02);
}

TEST_F(TemplateAndFontSheetTest, FollowsChangesMadeElsewhere) {
  TemplateAndFontSheet *sheet = open();
  page_->editExamQuietly([](EditableExamState &exam) { exam.fontScale = 0.9; });
  page_->chooseTemplate(ExamTemplateType::ecoPhotocopy);
  EXPECT_EQ(sheet->fontScaleChip()->text(), QStringLiteral("90%"));
  EXPECT_TRUE(sheet->card(ExamTemplateType::ecoPhotocopy)->isCurrent());
}

}  // namespace
