// What the exam of a grade takes from a whole-exam AI answer: how many items of each kind it
// keeps, and the check that an answer holds every part the grade's paper prints before it may
// replace anything. The grade family is read from the key of the grade's national blueprint.
#pragma once
#include <QString>
#include <optional>

#include "exam_document/exam_grade_family.h"
#include "platform/core/json.h"

struct AiExamCuts {
  int listening = 4;
  int mcqs = 4;
  int brackets = 4;
  int punctuation = 2;
};

namespace ai_exam_shape {

ExamGradeFamily familyOf(const QString &gradeId);
AiExamCuts cutsFor(ExamGradeFamily family);

// Why the answer cannot become an exam of that grade, in Arabic and naming every part that is
// missing or short; nothing when it can.
std::optional<QString> problemWith(const Json &answer, const QString &gradeId);

}  // namespace ai_exam_shape
