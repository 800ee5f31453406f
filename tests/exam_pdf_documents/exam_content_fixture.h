// A printable exam built by hand: three pages of blocks, an answer key long enough for two
// pages, a listening script, and a header with every field filled.
#pragma once
#include <QString>

#include "exam_document/exam_document_content.h"

namespace fixture {

// The question titles print the model letter, so a file of several models shows their order.
ExamDocumentContent examContent(const QString &modelLetter = QStringLiteral("A"));

// The title of question `number` on a model's paper.
QString questionTitle(const QString &modelLetter, int number);

}  // namespace fixture
