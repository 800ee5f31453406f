#include "online_exams/online_exam_class_figures.h"

#include <cmath>

#include "online_exams/online_exam_wrong_answers.h"
#include "online_exams/student_performance_tier.h"

OnlineExamClassFigures OnlineExamClassFigures::compute(const OnlineExamData &exam,
                                                       const QList<OnlineExamSubmission> &submissions) {
  OnlineExamClassFigures f;
  const QList<StudentPerformanceTier> &tiers = StudentPerformanceTier::all();
  f.tierCounts = QList<int>(tiers.size(), 0);
  f.count = static_cast<int>(submissions.size());
  if (f.count == 0) return f;
  double sum = 0;
  for (const OnlineExamSubmission &s : submissions) {
    sum += s.percent;
    if (s.percent >= passPercent) ++f.passed;
    const StudentPerformanceTier &tier = StudentPerformanceTier::forPercent(s.percent);
    ++f.tierCounts[&tier - tiers.constData()];
  }
  f.average = sum / f.count;
  f.passRate = online_exam_answers::roundedShare(f.passed, f.count);
  f.questionMastery = online_exam_answers::questionMastery(exam, submissions);
  return f;
}

namespace online_exam_grade_sheet {

namespace {
const QString kStopwatch = QString(QChar(0x23F1)) + QChar(0xFE0F);
}  // namespace

QString text(const OnlineExamData &exam, const QList<OnlineExamSubmission> &ranked) {
  QString sheet = QStringLiteral(u"🏆 لوحة شرف اختبار: ") + exam.title + QLatin1Char('\n') +
                  QStringLiteral(u"📚 الصف: ") + exam.gradeTitle + QLatin1Char('\n') + QStringLiteral(u"إعداد: ") +
                  exam.teacherName + QLatin1Char('\n') + QString(19, QLatin1Char('-')) + QLatin1Char('\n');
  for (qsizetype i = 0; i < ranked.size(); ++i) {
    const OnlineExamSubmission &s = ranked[i];
    sheet += QString::number(i + 1) + QStringLiteral(") ") + s.studentName + QStringLiteral(u" — ") +
             QString::number(s.score) + QLatin1Char('/') + QString::number(s.totalMarks) + QStringLiteral(" (") +
             QString::number(std::lround(s.percent)) + QStringLiteral(u"% • ") +
             StudentPerformanceTier::forPercent(s.percent).label + QStringLiteral(") ") + kStopwatch +
             QLatin1Char(' ') + s.formattedDuration() + QLatin1Char('\n');
  }
  return sheet.trimmed();
}

}  // namespace online_exam_grade_sheet
