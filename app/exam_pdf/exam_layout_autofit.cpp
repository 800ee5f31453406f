// One density choice for the whole exam, turned into a layout adjustment per question of the
// grade's official paper.
#include <algorithm>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_blueprint_registry.h"
#include "exam_pdf/exam_page_fitter.h"

QMap<int, QuestionLayoutAdjustment> ExamLayoutAutofit::calculateAutoFit(AutoFitDensity density,
                                                                        const EditableExamState &exam) {
  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(exam.unit.gradeId);
  double lineDelta = 0, fontDelta = 0;
  switch (density) {
    case AutoFitDensity::compact:
      lineDelta = -1.2, fontDelta = -0.06;
      break;
    case AutoFitDensity::balanced:
      break;
    case AutoFitDensity::relaxed:
      lineDelta = 1.0, fontDelta = 0.05;
      break;
  }
  QMap<int, QuestionLayoutAdjustment> adjustments;
  for (const QuestionBlueprint &question : blueprint.questions) {
    QuestionLayoutAdjustment adjustment;
    adjustment.fontScaleDelta = fontDelta;
    adjustment.lineSpacingDelta = lineDelta;
    if (question.type == BlueprintQuestionType::writing && density == AutoFitDensity::compact) adjustment.offsetY = -4;
    // Passage blocks are the tallest on their page: half a point tighter at every density.
    if (question.type == BlueprintQuestionType::comprehensionPassage)
      adjustment.lineSpacingDelta = std::clamp(lineDelta - 0.5, -2.0, 2.0);
    adjustments.insert(question.number, adjustment);
  }
  return adjustments;
}
