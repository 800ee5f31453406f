// The leaderboard tab of the results: the podium of the three best attempts and one row per
// attempt in competitive order, with the owner's delete action.
#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "online_exams/online_exam_submission.h"

class QWidget;

namespace online_exam_leaderboard_tab {
QWidget *build(const QList<OnlineExamSubmission> &ranked, const QString &mySubmissionId, bool isOwner,
               const std::function<void(const QString &submissionId)> &onDelete);
// In place of the list for whoever may not read the attempts: before submitting, or (submitted)
// while an exam that is no practice exam is still open.
QWidget *sealedNotice(bool submitted);
}  // namespace online_exam_leaderboard_tab
