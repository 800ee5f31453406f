#include "online_exams/online_exam_wrong_answers.h"

#include <QHash>
#include <cmath>

namespace online_exam_answers {

namespace {
std::optional<QString> storedAnswer(const OnlineExamQuestion &question, const OnlineExamSubmission &submission) {
  const auto found = submission.answers.constFind(question.id);
  if (found == submission.answers.cend()) return std::nullopt;
  return *found;
}
}  // namespace

bool answeredCorrectly(const OnlineExamQuestion &question, const OnlineExamSubmission &submission) {
  return question.isAnswerCorrect(storedAnswer(question, submission));
}

QList<NumberedQuestion> wrongQuestions(const OnlineExamData &exam, const OnlineExamSubmission &submission) {
  QList<NumberedQuestion> wrong;
  for (qsizetype i = 0; i < exam.questions.size(); ++i)
    if (!answeredCorrectly(exam.questions[i], submission)) wrong.append({static_cast<int>(i + 1), exam.questions[i]});
  return wrong;
}

int roundedShare(int count, int total) {
  if (total <= 0) return 0;
  return static_cast<int>(std::lround(count * 100.0 / total));
}

QList<int> questionMastery(const OnlineExamData &exam, const QList<OnlineExamSubmission> &submissions) {
  QList<int> mastery;
  mastery.reserve(exam.questions.size());
  const int total = static_cast<int>(submissions.size());
  for (const OnlineExamQuestion &question : exam.questions) {
    // A class gives few distinct answers to one question (mostly its options), so each is
    // tested once: the answer test normalises text and is the cost of the whole table.
    QHash<QString, bool> judged;
    int right = 0;
    for (const OnlineExamSubmission &submission : submissions) {
      const auto found = submission.answers.constFind(question.id);
      if (found == submission.answers.cend()) continue;
      auto verdict = judged.constFind(*found);
      if (verdict == judged.cend()) verdict = judged.insert(*found, question.isAnswerCorrect(*found));
      if (*verdict) ++right;
    }
    mastery.append(roundedShare(right, total));
  }
  return mastery;
}

}  // namespace online_exam_answers
