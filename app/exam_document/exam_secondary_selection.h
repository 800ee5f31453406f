// The selections that need more than a slice of a pool: the balanced twelve choice questions
// and two-way translations of the first and second secondary papers, and the ten choice
// questions and five rewrite items of the advanced (language-school) paper.
#pragma once
#include <QList>

#include "curriculum_units/modern_unit_data.h"
#include "exam_document/prep_exam_blocks.h"
#include "platform/core/json.h"

namespace exam_selection {

// odd is set for models B and D.
QList<Json> selectSec12Mcqs(const QList<Json> &pool, bool odd);
// Two English-to-Arabic items, then two Arabic-to-English ones, from each direction present.
QList<Json> selectTwoWayTranslations(const QList<Json> &pool, bool odd);
// Five {"raw", "ans"} items; offset is the model offset 0..3.
QList<Json> selectAdvancedRewrite(const ModernUnitData &unit, const PrepExamBlocks &blocks, int offset);
QList<Json> selectAdvancedMcqs(const ModernUnitData &unit, int offset);

}  // namespace exam_selection
