// One saved layout of the undo history. Values, not references: later edits never reach it.
#pragma once
#include "exam_pdf/question_layout_adjustment.h"
#include <QMap>
#include <QString>
#include <optional>

struct ExamLayoutSnapshot {
  QMap<QString, QuestionLayoutAdjustment> blockAdjustments;
  QMap<int, QuestionLayoutAdjustment> questionAdjustments;
  QMap<QString, int> manualBlockPages;
  std::optional<int> manualPageCount;
};

namespace exam_pages {

// The question number a block key names: one leading "q" or "Q", then a decimal integer with
// no "_" suffix. "q3" names question 3; "q4_passage" names none of its own.
std::optional<int> questionNumberOfKey(const QString &key);

}  // namespace exam_pages
