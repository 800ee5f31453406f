// Scoring a student's answers against an exam, with the one answer test every view shares.
#pragma once
#include <QMap>
#include <QString>

#include "online_exams/online_exam_data.h"

struct OnlineExamScore {
  int score = 0;
  // The exam's marks, or 1 for an exam without marks, so a percent is always defined.
  int totalMarks = 1;
  // Clamped to 0..100, not rounded.
  double percent = 0;
  int correctCount = 0;
  int totalQuestions = 0;
};

namespace online_exam_scoring {
// Answers are matched to questions by id; answers to ids the exam does not hold count for
// nothing.
OnlineExamScore score(const OnlineExamData &exam, const QMap<QString, QString> &answers);
}  // namespace online_exam_scoring
