#include "online_exams/online_exam_recount.h"

#include "online_exams/online_exam_scoring.h"
#include "online_exams/online_exam_statistics.h"

namespace online_exam_recount {

OnlineExamSubmission rescored(const OnlineExamData &exam, OnlineExamSubmission attempt) {
  if (!exam.hasAnswerKey) return attempt;
  const OnlineExamScore count = online_exam_scoring::score(exam, attempt.answers);
  attempt.isScored = true;
  attempt.score = count.score;
  attempt.totalMarks = count.totalMarks;
  attempt.percent = roundToOneDecimal(count.percent);
  attempt.correctCount = count.correctCount;
  attempt.totalQuestions = count.totalQuestions;
  return attempt;
}

QList<OnlineExamSubmission> ranked(const OnlineExamData &exam, const QList<OnlineExamSubmission> &stored) {
  if (!exam.hasAnswerKey) return {};
  QList<OnlineExamSubmission> counted;
  counted.reserve(stored.size());
  for (const OnlineExamSubmission &attempt : stored) counted.append(rescored(exam, attempt));
  return sortSubmissionsCompetitively(counted);
}

}  // namespace online_exam_recount
