// The student's own result tab: a score card in the colour of the result's tier with the live
// rank, sharing, a retake and (from 80 %) the excellence certificate; then, when the teacher
// allows it, the remedial card and every question corrected, with the model answer, the
// explanation and a way to ask the AI teacher about a wrong answer. Built again from its
// inputs whenever the live leaderboard changes; it keeps no state of its own.
#pragma once
#include <QList>
#include <functional>
#include <optional>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

class QWidget;

struct OnlineExamReviewActions {
  // The take screen goes back to its lobby for a new attempt.
  std::function<void()> retake;
};

namespace online_exam_result_review {

// The 1-based place of the attempt in the live list, or none when the list does not hold it.
std::optional<int> rankOf(const OnlineExamSubmission &submission, const QList<OnlineExamSubmission> &leaderboard);

// The question the AI teacher is asked about a wrong answer.
QString aiTeacherPrompt(const OnlineExamQuestion &question);
// Opens the AI teacher with that question, on the root navigator.
void askAiTeacher(const OnlineExamQuestion &question);

QWidget *build(bool dark, const OnlineExamData &exam, const OnlineExamSubmission &submission,
               const QList<OnlineExamSubmission> &leaderboard, const OnlineExamReviewActions &actions, QWidget *parent);

}  // namespace online_exam_result_review
