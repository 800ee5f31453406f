// The exam forms: for each grade family the ordered list of printed question blocks, each with
// its key, caption in the blocks manager and earliest page. List order is print order.
#pragma once
#include <QList>

#include "exam_document/exam_block_item.h"

class EditableExamState;

namespace exam_forms {

QList<ExamBlockItem> fourthPrimary(const EditableExamState &state);    // p4 and unknown grade ids
QList<ExamBlockItem> upperPrimary(const EditableExamState &state);     // p5, p6
QList<ExamBlockItem> preparatoryPair(const EditableExamState &state);  // prep1, prep2
QList<ExamBlockItem> thirdPreparatory(const EditableExamState &state);
QList<ExamBlockItem> secondaryPair(const EditableExamState &state);  // sec1, sec2, sec2_gen, sec2_bac
QList<ExamBlockItem> thirdSecondary(const EditableExamState &state);
QList<ExamBlockItem> advancedLevel(const EditableExamState &state);  // any grade at the advanced level

}  // namespace exam_forms
