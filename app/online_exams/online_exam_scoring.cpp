#include "online_exams/online_exam_scoring.h"

#include <algorithm>

namespace online_exam_scoring {

OnlineExamScore score(const OnlineExamData &exam, const QMap<QString, QString> &answers) {
  OnlineExamScore result;
  result.totalMarks = std::max(1, exam.totalMarks());
  result.totalQuestions = static_cast<int>(exam.questions.size());
  for (const OnlineExamQuestion &question : exam.questions) {
    const auto found = answers.constFind(question.id);
    const std::optional<QString> answer = found == answers.constEnd() ? std::nullopt : std::optional<QString>(*found);
    if (!question.isAnswerCorrect(answer)) continue;
    ++result.correctCount;
    result.score += question.marks;
  }
  result.percent = std::clamp(100.0 * result.score / result.totalMarks, 0.0, 100.0);
  return result;
}

}  // namespace online_exam_scoring
