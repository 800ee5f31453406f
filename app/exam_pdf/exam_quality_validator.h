// Checks an exam against its grade's official blueprint before it is printed: marks, language,
// item counts and whether every page fits.
#pragma once
#include <QList>
#include <QString>

class EditableExamState;

enum class ExamIssueSeverity { error, warning };

struct ExamQualityIssue {
  ExamIssueSeverity severity = ExamIssueSeverity::error;
  QString titleAr;
  QString detail;
  QString fixHint;
};

struct ExamQualityReport {
  int currentTotal = 0;
  int requiredTotal = 0;
  QList<ExamQualityIssue> issues;

  int errorCount() const;
  int warningCount() const;
  bool isPerfect() const { return issues.isEmpty(); }
};

class ExamQualityValidator {
 public:
  static ExamQualityReport validate(const EditableExamState &exam);
};
