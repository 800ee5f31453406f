#include "exam_pdf/exam_quality_page_checks.h"

#include <QSet>

#include "exam_document/exam_document_content.h"
#include "exam_pdf/exam_blueprint.h"
#include "exam_pdf/exam_page_fitter.h"
#include "exam_pdf/exam_quality_issues.h"

namespace {

// The page count as the document states it, else as its page lists imply.
qint64 pagesToWalk(const ExamDocumentContent &document) {
  if (document.pageCount >= 1) return document.pageCount;
  if (!document.page2Blocks.isEmpty() || !document.extraPages.isEmpty()) return 2 + document.extraPages.size();
  return 1;
}

QList<ExamQuestionBlock> blocksOfPage(const ExamDocumentContent &document, qint64 page) {
  if (page == 1) return document.page1Blocks;
  if (page == 2) return document.page2Blocks;
  const qint64 extra = page - 3;
  return extra < document.extraPages.size() ? document.extraPages.at(extra) : QList<ExamQuestionBlock>();
}

}  // namespace

QList<ExamQualityIssue> ExamQualityPageChecks::check(const ExamDocumentContent &document,
                                                     const ExamBlueprint &blueprint) {
  QList<ExamQualityIssue> issues;
  QSet<int> printed;
  for (const ExamQuestionBlock &block : document.allQuestions()) printed.insert(block.number);
  for (const QuestionBlueprint &question : blueprint.questions) {
    if (!printed.contains(question.number))
      issues << exam_quality_issues::questionMissing(question.title, question.number);
  }

  const qint64 pages = pagesToWalk(document);
  for (qint64 page = 1; page <= pages; ++page) {
    const QList<ExamQuestionBlock> blocks = blocksOfPage(document, page);
    if (blocks.isEmpty()) continue;
    const double height = page == 1 ? exam_fit::firstPageHeight : exam_fit::laterPageHeight;
    const ExamPageFitPlan plan = ExamPageFitter::calculateSafeFit(blocks, height, document.fontScale);
    if (plan.overflows)
      issues << exam_quality_issues::pageOverflow(static_cast<int>(page), static_cast<int>(plan.overflowAmount));
  }
  return issues;
}
