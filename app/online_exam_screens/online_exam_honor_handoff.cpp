/*
 * Turns the ranked submissions into two parallel lists, certificate recipients and honour-board
 * rows, and opens the studio with them. build only makes the data; openHonorStudioFromExam calls
 * it and passes the result on.
 */
#include "online_exam_screens/online_exam_honor_handoff.h"

#include <cmath>

#include "online_exams/student_performance_tier.h"
#include "worksheets/certificates_and_honor_board_page.h"

namespace online_exam_honor_handoff {

Handoff build(const OnlineExamData &exam, const QList<OnlineExamSubmission> &ranked) {
  Handoff h;
  h.contextTitle = exam.title + QStringLiteral(" (") + exam.gradeTitle + QLatin1Char(')');
  // The rank is the position in the list, so equal scores still get different ranks, and the
  // caller's order decides. Fewer than bestCount submissions give shorter lists, and none gives
  // empty ones.
  for (qsizetype i = 0; i < ranked.size() && i < bestCount; ++i) {
    const OnlineExamSubmission &s = ranked[i];
    const int rank = static_cast<int>(i + 1);
    const QString percent = QString::number(std::lround(s.percent));
    const QString score = QString::number(s.score) + QLatin1Char('/') + QString::number(s.totalMarks) +
                          QStringLiteral(" (") + percent + QStringLiteral("%)");
    CertificateRecipient r;
    r.name = s.studentName;
    r.achievement = QStringLiteral(u"المركز #") + QString::number(rank) + QStringLiteral(" • ") + score;
    r.reason = QStringLiteral(u"تقديراً لحصوله على مركز متقدم في اختبار: ") + exam.title;
    // The certificate's group line is the exam's grade, the same for the whole class.
    r.group = exam.gradeTitle;
    r.rank = rank;
    r.scoreText = QString::number(s.score) + QStringLiteral(" / ") + QString::number(s.totalMarks);
    r.percentText = percent + QLatin1Char('%');
    h.recipients << r;
    // The tier is judged on the unrounded percent: 89.6 prints as 90% but is graded as 89.6.
    h.entries << HonorBoardEntry{rank, s.studentName, score, StudentPerformanceTier::forPercent(s.percent).label};
  }
  return h;
}

void openHonorStudioFromExam(const OnlineExamData &exam, const QList<OnlineExamSubmission> &ranked) {
  Handoff h = build(exam, ranked);
  CertificatesAndHonorBoardPage::openOnHonorBoard(h.contextTitle, std::move(h.recipients), std::move(h.entries));
}

}  // namespace online_exam_honor_handoff
