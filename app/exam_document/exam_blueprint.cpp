#include "exam_document/exam_blueprint.h"

std::optional<QuestionBlueprint> ExamBlueprint::getQuestion(int number) const {
  for (const QuestionBlueprint &q : questions) {
    if (q.number == number) return q;
  }
  return std::nullopt;
}
