#include "exam_pdf/exam_quality_page_checks.h"

#include <QSet>

#include "exam_document/exam_document_content.h"
#include "exam_document/exam_blueprint.h"
#include "exam_pdf/exam_page_fitter.h"
#include "exam_pdf/exam_quality_issues.h"

QList<ExamQualityIssue> ExamQualityPageChecks::check(const ExamDocumentContent &document,
                                                     const ExamBlueprint &blueprint) {
  QList<ExamQualityIssue> issues;
  QSet<int> printed;
  for (const ExamQuestionBlock &block : document.allQuestions()) printed.insert(block.number);
  for (const QuestionBlueprint &question : blueprint.questions) {
    if (!printed.contains(question.number))
      issues << exam_quality_issues::questionMissing(question.title, question.number);
  }

  const qint64 pages = document.totalPages();
  for (qint64 page = 1; page <= pages; ++page) {
    const QList<ExamQuestionBlock> blocks = document.blocksOfPage(page);
    if (blocks.isEmpty()) continue;
    const double height = exam_fit::usableHeight(page);
    const ExamPageFitPlan plan = ExamPageFitter::calculateSafeFit(blocks, height, document.fontScale);
    if (plan.overflows)
      issues << exam_quality_issues::pageOverflow(static_cast<int>(page), static_cast<int>(plan.overflowAmount));
  }
  return issues;
}
