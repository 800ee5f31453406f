// One question block with the key that everything stored per block (pins, automatic pages,
// layout tweaks) is filed under, its caption in the blocks manager and its earliest page.
#pragma once
#include "exam_document/exam_question_block.h"
#include <QString>
#include <QtGlobal>

struct ExamBlockItem {
  QString key;  // "q1".."q8", or "q4_passage" / "q4_questions" and the like
  QString label;
  qint64 defaultPage = 1;  // earliest page of the automatic placement
  ExamQuestionBlock block;
};
