// The teacher's figures of a class's attempts, worked out on the device from the live list:
// the average, the pass rate, how many attempts fall in each result tier and how much of the
// class got each question right. Nothing of it is stored.
#pragma once
#include <QList>
#include <QString>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

struct OnlineExamClassFigures {
  static constexpr double passPercent = 50;

  int count = 0;
  double average = 0;  // not rounded
  int passed = 0;
  int passRate = 0;            // whole percent, halves away from zero
  QList<int> tierCounts;       // per tier, best first, as StudentPerformanceTier::all()
  QList<int> questionMastery;  // per question in the exam's order; empty without attempts

  static OnlineExamClassFigures compute(const OnlineExamData &exam, const QList<OnlineExamSubmission> &submissions);
};

namespace online_exam_grade_sheet {
// The ranked grade sheet a teacher shares as text, one line per attempt in the list's order.
QString text(const OnlineExamData &exam, const QList<OnlineExamSubmission> &ranked);
}  // namespace online_exam_grade_sheet
