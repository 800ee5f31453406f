// The printable documents and PDF bytes of the exam on screen, shared by the live preview and
// by every output (save, print, share, four models).
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>

#include "exam_document/exam_document_content.h"

class AiExamGeneratorPageState;

namespace exam_generator {
// The document of the exam in its current model letter.
ExamDocumentContent _currentDocumentContent(AiExamGeneratorPageState &page);
// The PDF of the exam in the current letter, mode and template; empty when the engine failed.
QCoro::Task<QByteArray> _generateCurrentPdfBytes(AiExamGeneratorPageState &page);
// Models A to D of the exam on screen: the current letter exactly as the teacher sees it, the
// other letters made from a copy of it. The exam itself is left as it is.
QList<ExamDocumentContent> _fourModelContents(const AiExamGeneratorPageState &page);
}  // namespace exam_generator
