#include "exam_pdf/exam_pdf_documents.h"

#include "exam_document/exam_document_content.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_text.h"

namespace {
void appendPages(pdf::Document &document, const ExamDocumentContent &content) {
  for (qint64 page = 1; page <= content.totalPages(); ++page) {
    if (document.pageCount() > 0 || page > 1) document.addPageBreak();
    document.add(pdf::text(content.header.unitTitle, ExamPdfFonts::style(14)));
  }
}
}  // namespace

QCoro::Task<QByteArray> ExamPdfDocuments::generateExamPdfBytes(ExamDocumentContent content, ExamPdfExportMode,
                                                               ExamTemplateType) {
  co_await ExamPdfFonts::ensureFontsLoaded();
  pdf::Document document(pdf::PageFormat::exam(), pdf::Edges::all(0));
  appendPages(document, content);
  co_return document.toPdf();
}

QCoro::Task<QByteArray> ExamPdfDocuments::generateMultiModelPdfBytes(QList<ExamDocumentContent> contents,
                                                                     ExamPdfExportMode, ExamTemplateType) {
  if (contents.isEmpty()) co_return QByteArray();
  co_await ExamPdfFonts::ensureFontsLoaded();
  pdf::Document document(pdf::PageFormat::exam(), pdf::Edges::all(0));
  for (const auto &content : contents) appendPages(document, content);
  co_return document.toPdf();
}
