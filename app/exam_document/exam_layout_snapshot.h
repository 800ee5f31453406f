// One saved layout of the undo history. Values, not references: later edits never reach it.
#pragma once
#include "exam_document/question_layout_adjustment.h"
#include <QMap>
#include <QString>
#include <optional>

struct ExamLayoutSnapshot {
  QMap<QString, QuestionLayoutAdjustment> blockAdjustments;
  QMap<int, QuestionLayoutAdjustment> questionAdjustments;
  QMap<QString, int> manualBlockPages;
  std::optional<int> manualPageCount;
};
