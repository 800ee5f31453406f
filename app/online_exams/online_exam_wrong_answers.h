// Which questions an attempt got right, and how much of a class got each question right: the
// one reading of an attempt that the review, the drill, the analytics and the remedial
// worksheets share, all through the question's own answer test.
#pragma once
#include <QList>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

namespace online_exam_answers {

// The stored answer to the question; a question the attempt has no entry for is unanswered.
bool answeredCorrectly(const OnlineExamQuestion &question, const OnlineExamSubmission &submission);

struct NumberedQuestion {
  int number = 0;  // 1-based position in the exam
  OnlineExamQuestion question;
};
// The exam's questions the attempt got wrong or left unanswered, in the exam's order.
QList<NumberedQuestion> wrongQuestions(const OnlineExamData &exam, const OnlineExamSubmission &submission);

// A count out of a total as a whole percent, halves away from zero; 0 of no total.
int roundedShare(int count, int total);

// Per question, in the exam's order: the percent of the attempts that answered it right,
// rounded as roundedShare. All zeros when there are no attempts.
QList<int> questionMastery(const OnlineExamData &exam, const QList<OnlineExamSubmission> &submissions);

}  // namespace online_exam_answers
