// The printable exam: a snapshot of the exam being edited, with its blocks already on pages.
#pragma once
#include "exam_document/exam_header_data.h"
#include "exam_document/exam_question_block.h"
#include <QList>
#include <QString>
#include <optional>

struct ExamDocumentContent {
  ExamHeaderData header;
  QList<ExamQuestionBlock> page1Blocks;
  QList<ExamQuestionBlock> page2Blocks;
  QList<QList<ExamQuestionBlock>> extraPages;  // pages 3, 4, ...; an empty list is a blank page
  QString modelAnswerText;
  std::optional<QString> listeningScript;  // none when the form has no listening or it is blank
  double fontScale = 1.02;
  qint64 pageCount = 0;  // 0 or less: derive the count from the page lists

  qint64 totalPages() const;
  // The blocks of one page counted from 1; none for a page beyond the lists.
  QList<ExamQuestionBlock> blocksOfPage(qint64 page) const;
  // Every block in print order: page 1, page 2, then each extra page.
  QList<ExamQuestionBlock> allQuestions() const;
};
