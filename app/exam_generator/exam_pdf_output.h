// The printable documents and PDF bytes of the exam on screen, shared by the live preview and
// by every output (save, print, share, four models). Every PDF is painted on a worker thread,
// so the screen stays responsive however long the exam is.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include "exam_document/exam_document_content.h"

class AiExamGeneratorPageState;

namespace exam_generator {
// A finished PDF, or (bytes empty) the Arabic reason it could not be made.
struct PdfRendering {
  QByteArray bytes;
  QString error;
};

// The document of the exam in its current model letter.
ExamDocumentContent currentDocumentContent(AiExamGeneratorPageState &page);
// Models A to D of the exam on screen: the current letter exactly as the teacher sees it, the
// other letters made from a copy of it. The exam itself is left as it is.
QList<ExamDocumentContent> fourModelContents(const AiExamGeneratorPageState &page);

// The PDF of the exam in the current letter, mode and template. Everything is taken from the
// page before the worker starts, so a later edit cannot reach it.
QCoro::Task<PdfRendering> renderCurrentPdf(AiExamGeneratorPageState &page);
// The same, as bytes only; empty when the engine failed.
QCoro::Task<QByteArray> generateCurrentPdfBytes(AiExamGeneratorPageState &page);
// Models A to D in one file, in the current mode and template.
QCoro::Task<PdfRendering> renderFourModelsPdf(const AiExamGeneratorPageState &page);
}  // namespace exam_generator
