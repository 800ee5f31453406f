#include "exam_pdf/exam_pdf_documents.h"

#include "exam_document/exam_document_content.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/pdf/pdf_document.h"

namespace {

const QString kCreator = QStringLiteral("Tarnavelo PDF Engine");

std::unique_ptr<pdf::Document> emptyExamFile(const QString &title, const QString &author) {
  auto document = std::make_unique<pdf::Document>(pdf::PageFormat::exam(), pdf::Edges::all(0));
  document->setInfo({title, author, kCreator});
  return document;
}

}  // namespace

ExamPdfTheme ExamPdfDocuments::themeFromCache() {
  const PdfFontSet &fonts = ExamPdfFonts::fonts();
  return ExamPdfTheme::withFonts(fonts.enReg, fonts.enBold);
}

QCoro::Task<QByteArray> ExamPdfDocuments::generateExamPdfBytes(ExamDocumentContent content, ExamPdfExportMode mode,
                                                               ExamTemplateType templateType) {
  co_await ExamPdfFonts::ensureFontsLoaded();
  const ExamPdfTheme theme = themeFromCache();
  co_return buildExamDocument(content, mode, templateType, theme.base, theme.bold)->toPdf();
}

std::unique_ptr<pdf::Document> ExamPdfDocuments::buildExamDocument(const ExamDocumentContent &content,
                                                                   ExamPdfExportMode mode,
                                                                   ExamTemplateType templateType,
                                                                   const PdfFont &baseFont, const PdfFont &boldFont) {
  auto document = emptyExamFile(content.header.unitTitle + QStringLiteral(" - ") + content.header.gradeTermLine,
                                content.header.teacherName);
  appendExamPagesToDocument(*document, ExamPdfTheme::withFonts(baseFont, boldFont), content, mode, templateType);
  return document;
}

QCoro::Task<QByteArray> ExamPdfDocuments::generateMultiModelPdfBytes(QList<ExamDocumentContent> contents,
                                                                     ExamPdfExportMode mode,
                                                                     ExamTemplateType templateType) {
  if (contents.isEmpty()) co_return QByteArray();
  co_await ExamPdfFonts::ensureFontsLoaded();
  const ExamPdfTheme theme = themeFromCache();
  const ExamHeaderData &first = contents.first().header;
  auto document = emptyExamFile(first.unitTitle + QStringLiteral(" - 4 Models Package (A-D)"), first.teacherName);
  for (const ExamDocumentContent &content : contents)
    appendExamPagesToDocument(*document, theme, content, mode, templateType);
  co_return document->toPdf();
}

void ExamPdfDocuments::appendExamPagesToDocument(pdf::Document &document, const ExamPdfTheme &theme,
                                                 const ExamDocumentContent &content, ExamPdfExportMode mode,
                                                 ExamTemplateType templateType) {
  if (mode != ExamPdfExportMode::modelAnswerOnly) {
    const int total = int(content.totalPages());
    // The page builders run when the file is laid out, on their own copy of the content.
    auto shared = std::make_shared<const ExamDocumentContent>(content);
    for (int page = 1; page <= total; ++page) {
      document.addFixedPage([shared, page, templateType, total](int, int) {
        return ExamPdfTemplateEngine::buildPage(*shared, page, templateType, total);
      });
    }
  }
  if (mode != ExamPdfExportMode::examOnly) appendModelAnswerPagesToDocument(document, theme, content, templateType);
}
