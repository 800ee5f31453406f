// Handing an exam's best results to the certificates and honour-board studio: the first 15 of
// the competitive order become certificate recipients and honour-board rows, ranked 1 to 15.
#pragma once
#include <QList>
#include <QString>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"
#include "worksheets/certificate_records.h"

namespace online_exam_honor_handoff {

inline constexpr int bestCount = 15;

struct Handoff {
  QString contextTitle;
  QList<CertificateRecipient> recipients;
  QList<HonorBoardEntry> entries;
};

// `ranked` is the live list, already in competitive order.
Handoff build(const OnlineExamData &exam, const QList<OnlineExamSubmission> &ranked);
// Pushes the studio on its honour-board tab with the hand-off, on the root navigator.
void openHonorStudioFromExam(const OnlineExamData &exam, const QList<OnlineExamSubmission> &ranked);

}  // namespace online_exam_honor_handoff
