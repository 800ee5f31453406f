#include "exam_generator/exam_grade_unit_pickers.h"

#include "exam_generator/exam_grade_picker_sheet.h"
#include "exam_generator/exam_unit_picker_sheet.h"

namespace exam_generator {
void openGradePickerModal(AiExamGeneratorPageState &page, QWidget *host, const QString &selectedGradeId) {
  ExamScrollSheet::open(host, new ExamGradePickerSheet(page, selectedGradeId));
}

void openUnitPickerModal(AiExamGeneratorPageState &page, QWidget *host, const UnitList &units, int currentUnitNumber) {
  ExamScrollSheet::open(host, new ExamUnitPickerSheet(page, units, currentUnitNumber));
}
}  // namespace exam_generator
