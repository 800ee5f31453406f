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

  bool operator==(const ExamQualityIssue &) const = default;
};

struct ExamQualityReport {
  int currentTotal = 0;
  int requiredTotal = 0;
  // In the order the checks found them.
  QList<ExamQualityIssue> issues;

  // Warnings alone do not make an exam invalid.
  bool isValid() const { return errorCount() == 0; }
  QList<ExamQualityIssue> errors() const;
  QList<ExamQualityIssue> warnings() const;
  int errorCount() const;
  int warningCount() const;
  bool isPerfect() const { return issues.isEmpty(); }
};

class ExamQualityValidator {
 public:
  // Reads the exam only: the printable document it inspects is built from a copy.
  static ExamQualityReport validate(const EditableExamState &exam);
};
