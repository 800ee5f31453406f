// The two bottom sheets that choose what the exam covers: the grade, and one unit or several
// units for a cumulative exam.
#pragma once
#include <QString>

#include "curriculum_units/modern_unit_data.h"

class QWidget;
class AiExamGeneratorPageState;

namespace exam_generator {
void openGradePickerModal(AiExamGeneratorPageState &page, QWidget *host, const QString &selectedGradeId);
void openUnitPickerModal(AiExamGeneratorPageState &page, QWidget *host, const UnitList &units, int currentUnitNumber);
}  // namespace exam_generator
