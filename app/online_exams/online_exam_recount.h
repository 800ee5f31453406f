// Scores that nobody's device sets: an attempt scored again from its stored answers with the
// exam's answer key. The leaderboard, the grade sheet, the analytics, the honour board and the
// exam's figures all come from this count, whatever score an attempt's document holds.
#pragma once
#include <QList>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

namespace online_exam_recount {
// The attempt with its score fields counted from its answers; unchanged (and not scored) when
// the exam's key is not at hand.
OnlineExamSubmission rescored(const OnlineExamData &exam, OnlineExamSubmission attempt);
// Every attempt rescored, in competitive order; empty without the exam's key, so that no score
// the recount did not make is ever ranked.
QList<OnlineExamSubmission> ranked(const OnlineExamData &exam, const QList<OnlineExamSubmission> &stored);
}  // namespace online_exam_recount
