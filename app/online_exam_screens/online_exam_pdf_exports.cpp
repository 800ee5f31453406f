#include "online_exam_screens/online_exam_pdf_exports.h"

#include <QDate>
#include <cmath>
#include <exception>

#include "online_exams/remedial_worksheet_data.h"
#include "online_exams/remedial_worksheet_pdf_builder.h"
#include "platform/core/clock.h"
#include "online_exam_screens/online_exam_screens_log.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/snack_bar.h"
#include "platform/core/workspace_files.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "worksheets/certificate_pdf_builder.h"

namespace online_exam_pdf_exports {

namespace {

constexpr int kNamedRanks = 10;  // a certificate names a place among the first ten

QString pdfName(const QString &name) { return WorkspaceFiles::cleanFileName(name, QStringLiteral(".pdf")); }

QString wholePercent(double percent) { return QString::number(std::lround(percent)); }

// Saves the bytes under the name; the build's own failure is told here, the save's by the
// shared PDF output.
QCoro::Task<QString> save(QCoro::Task<QByteArray> building, QString fileName, QString what) {
  QByteArray bytes;
  try {
    bytes = co_await std::move(building);
  } catch (const std::exception &e) {
    qCWarning(lcOnlineExamScreens).noquote()
        << QStringLiteral("OnlineExamPdfExports ") + what + QStringLiteral(" error: ") + QString::fromUtf8(e.what());
  }
  co_return pdf_output::share(bytes, fileName);
}

}  // namespace

QString classRemedialFileName(const OnlineExamData &exam) {
  return pdfName(QStringLiteral("Class_Remedial_") + exam.shareCode);
}

QString studentRemedialFileName(const OnlineExamData &exam, const OnlineExamSubmission &submission) {
  return pdfName(QStringLiteral("Remedial_") + exam.shareCode + QLatin1Char('_') + submission.studentName);
}

QString certificateFileName(const OnlineExamData &exam, const OnlineExamSubmission &submission) {
  return pdfName(QStringLiteral("Certificate_") + exam.shareCode + QLatin1Char('_') + submission.studentName);
}

CertificateBatchConfig certificateConfig(const OnlineExamData &exam, const OnlineExamSubmission &submission,
                                         std::optional<int> rank) {
  const QString score = QString::number(submission.score) + QLatin1Char('/') + QString::number(submission.totalMarks) +
                        QStringLiteral(" (") + wholePercent(submission.percent) + QStringLiteral("%)");
  const bool namedRank = rank && *rank >= 1 && *rank <= kNamedRanks;

  CertificateRecipient recipient;
  recipient.name = submission.studentName;
  recipient.achievement =
      namedRank ? QStringLiteral(u"المركز #") + QString::number(*rank) + QStringLiteral(" • ") + score : score;
  recipient.reason = QStringLiteral(u"تقديراً لتفوقه وتميزه في اختبار: ") + exam.title;
  // The certificate's group line is the exam's grade, whatever group the student typed.
  recipient.group = exam.gradeTitle;
  recipient.rank = rank;
  recipient.scoreText =
      QString::number(submission.score) + QStringLiteral(" / ") + QString::number(submission.totalMarks);
  recipient.percentText = wholePercent(submission.percent) + QLatin1Char('%');

  // The teacher signed in on this device, if any: usually none on a student's device.
  const std::optional<TeacherProfile> profile = TeacherAuthService::currentProfileNotifier().value();
  CertificateBatchConfig config;
  config.titleAr = QStringLiteral(u"شهادة تقدير");
  config.titleEn = QStringLiteral("Certificate of Achievement");
  config.reason = QStringLiteral(u"تقديراً لجهوده المتميزة وتفوقه العلمي في مادة اللغة الإنجليزية");
  config.teacherName = exam.teacherName;
  config.teacherPhoto = profile ? profile->photoUrl : QString();
  config.institution =
      profile && !profile->schoolName.trimmed().isEmpty() ? profile->schoolName : QStringLiteral("Tarnavelo");
  config.dateText = Clock::now().date().toString(QStringLiteral("yyyy/MM/dd"));
  config.theme = CertificateThemeStyle::royalNavyGold;
  config.language = CertificateLanguage::arabic;
  config.recipients = {recipient};
  return config;
}

QCoro::Task<QString> exportClassRemedialPdf(OnlineExamData exam, QList<OnlineExamSubmission> submissions) {
  const QString name = classRemedialFileName(exam);
  co_return co_await save(
      RemedialWorksheetPdfBuilder::buildPdfBytes(RemedialWorksheetData::fromClassAnalytics(exam, submissions)), name,
      QStringLiteral("exportClassRemedialPdf"));
}

QCoro::Task<QString> exportStudentRemedialPdf(OnlineExamData exam, OnlineExamSubmission submission) {
  const QString name = studentRemedialFileName(exam, submission);
  co_return co_await save(
      RemedialWorksheetPdfBuilder::buildPdfBytes(RemedialWorksheetData::fromStudentSubmission(exam, submission)), name,
      QStringLiteral("exportStudentRemedialPdf"));
}

QCoro::Task<QString> downloadStudentCertificate(OnlineExamData exam, OnlineExamSubmission submission,
                                                std::optional<int> rank) {
  const QString name = certificateFileName(exam, submission);
  co_return co_await save(CertificatePdfBuilder::buildPdfBytes(certificateConfig(exam, submission, rank)), name,
                          QStringLiteral("downloadStudentCertificate"));
}

}  // namespace online_exam_pdf_exports
