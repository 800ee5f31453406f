// The PDFs a student or the exam's teacher takes away from the results: the class and the
// personal remedial worksheets and the excellence certificate. Each is saved into the
// workspace's PDF folder under a name made from the share code and the student's name, cleaned
// so a typed name cannot leave that folder, and the user is told how it went.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

struct CertificateBatchConfig;

namespace online_exam_pdf_exports {

QString classRemedialFileName(const OnlineExamData &exam);
QString studentRemedialFileName(const OnlineExamData &exam, const OnlineExamSubmission &submission);
QString certificateFileName(const OnlineExamData &exam, const OnlineExamSubmission &submission);

// The one certificate of an attempt; a rank from 1 to 10 is named in its achievement line.
CertificateBatchConfig certificateConfig(const OnlineExamData &exam, const OnlineExamSubmission &submission,
                                         std::optional<int> rank);

// Each resolves with the saved path, or empty when nothing was saved (the user was told why).
QCoro::Task<QString> exportClassRemedialPdf(OnlineExamData exam, QList<OnlineExamSubmission> submissions);
QCoro::Task<QString> exportStudentRemedialPdf(OnlineExamData exam, OnlineExamSubmission submission);
QCoro::Task<QString> downloadStudentCertificate(OnlineExamData exam, OnlineExamSubmission submission,
                                                std::optional<int> rank);

}  // namespace online_exam_pdf_exports
