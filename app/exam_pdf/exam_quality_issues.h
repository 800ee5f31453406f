// The findings the exam quality check can report, with their Arabic title, detail and hint.
// Numbers are printed in Latin digits.
#pragma once
#include <QString>

#include "exam_pdf/exam_quality_validator.h"

namespace exam_quality_issues {
ExamQualityIssue marksMismatch(int currentTotal, int requiredTotal);
ExamQualityIssue arabicInTitle(int questionNumber);
ExamQualityIssue listeningTooFew(int required, int available);
ExamQualityIssue prep1CompletionIncomplete(int item);
ExamQualityIssue prep2ListeningIncomplete(int item);
ExamQualityIssue listeningNotTrueFalse(int item);
ExamQualityIssue mcqTooFew(int required, int available);
ExamQualityIssue mcqFewOptions(int item);
ExamQualityIssue wordBoxEmpty();
ExamQualityIssue wordBoxFewWords();
ExamQualityIssue passageMissing();
ExamQualityIssue advancedPassageQuestionsIncomplete();
ExamQualityIssue passageMcqsIncomplete(int mcqs);
ExamQualityIssue passageDistributionIncomplete(int requiredChoice, int requiredOpen, int mcqs, int open);
ExamQualityIssue rewriteTooFew(int required, int available);
ExamQualityIssue rewriteBracketWordMissing(int item);
ExamQualityIssue dialogueMissing();
ExamQualityIssue questionMissing(const QString &blueprintTitle, int number);
ExamQualityIssue pageOverflow(int page, int overflowPoints);
}  // namespace exam_quality_issues
