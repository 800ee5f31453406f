// The official assessment book: classwork tasks, homework and weekly quizzes tied to the
// textbook's weeks and lessons, and the answer of a lookup (official tasks, or a notice and
// suggested tasks where the book has none).
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class AssessmentKind { classroomPerformance, homework, weeklyQuiz };
enum class AssessmentQuestionFormat { mcq, brackets, rewrite, fillInBlank, dialogue, shortAnswer, writing };

// The content files name kinds and formats by their enumerators ("weeklyQuiz", "fillInBlank").
std::optional<AssessmentKind> assessmentKindFromName(const QString &name);
std::optional<AssessmentQuestionFormat> assessmentQuestionFormatFromName(const QString &name);

struct AssessmentQuestion {
  QString prompt;
  QStringList options;              // empty for open questions
  std::optional<int> correctIndex;  // multiple choice only
  QString answer;                   // the model answer, or the right option's text
  double marks = 1.0;
  AssessmentQuestionFormat format = AssessmentQuestionFormat::shortAnswer;

  bool operator==(const AssessmentQuestion &) const = default;
};

struct AssessmentItem {
  QString id;
  QString gradeId;
  int unit = 1;
  int week = 1;
  int lesson = 1;
  QString title;
  AssessmentKind kind = AssessmentKind::classroomPerformance;
  QString instructions;
  std::optional<QString> sharedText;  // a reading passage printed under the instructions
  QList<AssessmentQuestion> questions;
  double totalMarks = 0;
  bool isOfficial = true;
  QString sourceNote;

  bool operator==(const AssessmentItem &) const = default;
};

struct AssessmentLookupResult {
  bool isOfficial = false;
  bool isFallback = false;
  std::optional<QString> noticeAr;
  QList<AssessmentItem> items;

  QList<AssessmentItem> byKind(AssessmentKind kind) const;
};
