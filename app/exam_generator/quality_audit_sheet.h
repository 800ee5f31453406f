// The quality audit: an exam's report against the official blueprint of its grade, its
// marks against the required total, every finding with its fix, and one repair that puts the
// grade's official titles, marks, header line and time back.
#pragma once
#include <QPointer>

#include "exam_generator/exam_scroll_sheet.h"
#include "exam_pdf/exam_quality_validator.h"

class AiExamGeneratorPageState;
class QPushButton;

class QualityAuditSheet : public ExamScrollSheet {
  Q_OBJECT

 public:
  QualityAuditSheet(AiExamGeneratorPageState &page, const ExamQualityReport &report, QWidget *parent = nullptr);

  QPushButton *restoreButton() const { return restore_; }
  // Sets the grade's official titles, marks, header line and time on the exam.
  static void restoreOfficialMarks(AiExamGeneratorPageState &page);

 private:
  QWidget *buildSummary(const ExamQualityReport &report);
  QWidget *buildIssueCard(const ExamQualityIssue &issue);

  QPointer<AiExamGeneratorPageState> page_;
  QPushButton *restore_ = nullptr;
};

namespace exam_generator {
void showQualityAuditModal(AiExamGeneratorPageState &page, QWidget *host, const ExamQualityReport &report);
// The audit with a fresh report of the exam (the workspace menu's "audit" entry).
void showQualityAuditOfCurrentExam(AiExamGeneratorPageState &page, QWidget *host);
}  // namespace exam_generator
