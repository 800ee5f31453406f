#include "exam_document/exam_document_content.h"

qint64 ExamDocumentContent::totalPages() const {
  if (pageCount > 0) return pageCount;
  // An empty extra page still counts: the teacher asked for it.
  if (!page2Blocks.isEmpty() || !extraPages.isEmpty()) return 2 + extraPages.size();
  return 1;
}

QList<ExamQuestionBlock> ExamDocumentContent::blocksOfPage(qint64 page) const {
  if (page == 1) return page1Blocks;
  if (page == 2) return page2Blocks;
  const qint64 extra = page - 3;
  return extra >= 0 && extra < extraPages.size() ? extraPages.at(extra) : QList<ExamQuestionBlock>{};
}

QList<ExamQuestionBlock> ExamDocumentContent::allQuestions() const {
  QList<ExamQuestionBlock> all = page1Blocks;
  all += page2Blocks;
  for (const QList<ExamQuestionBlock> &page : extraPages) all += page;
  return all;
}
