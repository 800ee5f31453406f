// Exams that pass every content check of their grade, so a test changes one thing and sees
// exactly the findings that change causes.
#pragma once
#include <QList>

#include "exam_document/editable_exam_state.h"
#include "exam_pdf/exam_quality_validator.h"

EditableExamState cleanExam(const QString &gradeId, bool advanced = false);

Json listeningItem(const char *q, const char *ans);
Json mcqWithOptions(int optionCount);
Json passage(const char *text, int mcqs, int open);

// The findings of a report that come from the exam's content, leaving out those of its
// printable pages (missing question blocks, overflowing pages).
QList<ExamQualityIssue> contentIssues(const ExamQualityReport &report);

void PrintTo(const ExamQualityIssue &issue, std::ostream *os);
