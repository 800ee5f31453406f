// The printable documents and PDF bytes of the exam on screen, shared by the live preview and
// by every output (save, print, share, four models). Every PDF is painted on a worker thread,
// so the screen stays responsive however long the exam is.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

#include "exam_document/exam_document_content.h"
#include "platform/core/work_progress.h"

class AiExamGeneratorPageState;

namespace exam_generator {
// A finished PDF, or (bytes empty) the Arabic reason it could not be made, or that the
// teacher cancelled it.
struct PdfRendering {
  QByteArray bytes;
  QString error;
  bool cancelled = false;
};

// The document of the exam in its current model letter.
ExamDocumentContent currentDocumentContent(AiExamGeneratorPageState &page);
// Models A to D of the exam on screen: the current letter exactly as the teacher sees it, the
// other letters made from a copy of it. The exam itself is left as it is.
QList<ExamDocumentContent> fourModelContents(const AiExamGeneratorPageState &page);

// The PDF of the exam in the current letter, mode and template. Everything is taken from the
// page before the worker starts, so a later edit cannot reach it.
// Pages laid out and written are told to `progress`, whose cancel stops the worker.
QCoro::Task<PdfRendering> renderCurrentPdf(AiExamGeneratorPageState &page, std::shared_ptr<WorkProgress> progress = {});
// The same, as bytes only; empty when the engine failed.
QCoro::Task<QByteArray> generateCurrentPdfBytes(AiExamGeneratorPageState &page);
// Models A to D in one file, in the current mode and template.
QCoro::Task<PdfRendering> renderFourModelsPdf(const AiExamGeneratorPageState &page,
                                              std::shared_ptr<WorkProgress> progress = {});
}  // namespace exam_generator
