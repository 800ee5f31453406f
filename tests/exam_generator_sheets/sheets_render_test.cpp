// Renders each sheet to a PNG (into TARNAVELO_RENDER_DIR when set) for a look by eye, and checks
// the right-to-left placement the eye would check first.
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_generator/exam_grade_picker_sheet.h"
#include "exam_generator/exam_grade_unit_pickers.h"
#include "exam_generator/exam_picker_row.h"
#include "exam_generator/exam_unit_picker_sheet.h"
#include "exam_generator/template_and_font_sheet.h"
#include "platform/core/folders.h"
#include "platform/ui/choice_chips.h"
#include "sheet_test.h"
#include "support/waits.h"

namespace {

class SheetRenderTest : public SheetTest {
 protected:
  void save(ExamScrollSheet *sheet, const QString &name) {
    ASSERT_NE(sheet, nullptr);
    settleUi();
    const QString folder = qEnvironmentVariable("TARNAVELO_RENDER_DIR", Folders::ensure(Folders::temp()));
    EXPECT_TRUE(window_->grab().save(QDir(folder).filePath(name)));
    // Right to left: the title starts at the right, the close button sits at the left.
    EXPECT_GT(sheet->titleLabel()->x(), sheet->closeButton()->x());
  }
};

TEST_F(SheetRenderTest, GradePicker) {
  exam_generator::openGradePickerModal(*page_, window_.get(), QStringLiteral("p6"));
  save(openSheet<ExamGradePickerSheet>(), QStringLiteral("exam_grade_picker.png"));
}

TEST_F(SheetRenderTest, UnitPickerInMultiUnitMode) {
  exam_generator::openUnitPickerModal(*page_, window_.get(),
                                      ComprehensiveCurriculumBank::getUnitsForGrade(QStringLiteral("p6")), 2);
  auto *sheet = openSheet<ExamUnitPickerSheet>();
  ASSERT_NE(sheet, nullptr);
  QTest::mouseClick(sheet->modeChips()->chip(1), Qt::LeftButton);
  QTest::mouseClick(sheet->rows().at(3), Qt::LeftButton);
  save(sheet, QStringLiteral("exam_unit_picker.png"));
}

TEST_F(SheetRenderTest, TemplateAndFont) {
  exam_generator::openTemplateAndFontModal(*page_, window_.get());
  save(openSheet<TemplateAndFontSheet>(), QStringLiteral("exam_template_and_font.png"));
}

}  // namespace
