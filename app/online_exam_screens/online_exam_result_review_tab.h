// The student's own result tab: a score card in the colour of the result's tier with the live
// rank, sharing, a retake and (from 80 %) the excellence certificate; then, when the teacher
// allows it, the remedial card and every question corrected, with the model answer, the
// explanation and a way to ask the AI teacher about a wrong answer. Built again from its
// inputs whenever the live leaderboard changes; it keeps no state of its own.
#pragma once
#include <QString>

#include "online_exams/online_exam_question.h"

struct OnlineExamResultContext;
class QWidget;

namespace online_exam_result_review {

// The question the AI teacher is asked about a wrong answer.
QString aiTeacherPrompt(const OnlineExamQuestion &question);
// Opens the AI teacher with that question, on the root navigator.
void askAiTeacher(const OnlineExamQuestion &question);

// The tab of the context's own submission; null without one.
QWidget *build(const OnlineExamResultContext &context);

}  // namespace online_exam_result_review
