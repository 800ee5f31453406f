#include "exam_generator/exam_grade_unit_pickers.h"

namespace exam_generator {
void _openGradePickerModal(AiExamGeneratorPageState &, QWidget *, const QString &) {}
void _openUnitPickerModal(AiExamGeneratorPageState &, QWidget *, const UnitList &, int) {}
}  // namespace exam_generator
