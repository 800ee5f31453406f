// The owner teacher's analytics of an exam: closing or reopening it to new answers, the ranked
// grade sheet shared as text, the class remedial worksheet, the hand-off of the best results to
// the honour-board studio, and the class's figures (count, average, pass rate, result tiers and
// how many got each question right). Built again from the live list whenever it changes.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

class QWidget;
struct OnlineExamResultContext;

namespace online_exam_teacher_analytics {

// From the context's exam and live list; a close or reopen reaches its examChanged.
QWidget *build(const OnlineExamResultContext &context);

// Shares the grade sheet through the app's text sharing; the clipboard when that fails.
QCoro::Task<> shareGradeSheet(QPointer<QWidget> context, OnlineExamData exam, QList<OnlineExamSubmission> submissions);

}  // namespace online_exam_teacher_analytics
