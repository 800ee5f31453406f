// What a remedial worksheet prints: the class sheet of the questions a class mastered least, or
// a student's own sheet of the questions they got wrong, each with the correct answer, the
// explanation and the question again for practice.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

struct RemedialWeakItem {
  int questionNumber = 0;  // 1-based position in the exam
  QString questionText;
  QStringList options;
  QString studentAnswer;  // personal sheets only; "لم يُجب" for an unanswered question
  QString correctAnswer;
  QString explanation;
  std::optional<int> classMasteryPercent;  // class sheets only

  bool operator==(const RemedialWeakItem &) const = default;
};

struct RemedialWorksheetData {
  QString examTitle;
  QString gradeTitle;
  QString teacherName;
  QString studentName;
  int score = 0;
  int totalMarks = 0;
  double percent = 0;
  bool isClassReport = false;
  int analyzedCount = 0;
  QString coachNote;
  QList<RemedialWeakItem> weakItems;

  // Mastery below this percent makes a question weak for the class.
  static constexpr int weakMasteryBelow = 70;
  // A class that mastered everything still gets this many of its least mastered questions.
  static constexpr int strongClassItems = 5;
  static constexpr int maxClassItems = 10;

  static RemedialWorksheetData fromClassAnalytics(const OnlineExamData &exam,
                                                  const QList<OnlineExamSubmission> &submissions);
  static RemedialWorksheetData fromStudentSubmission(const OnlineExamData &exam,
                                                     const OnlineExamSubmission &submission);
};
