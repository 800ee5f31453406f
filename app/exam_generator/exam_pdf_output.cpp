#include "exam_generator/exam_pdf_output.h"

#include <QCoroFuture>
#include <QtConcurrentRun>
#include <functional>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/pdf/pdf_text.h"
#include "exam_generator/exam_generator_log.h"

namespace exam_generator {
namespace {

// Makes the PDF; it runs on the worker and owns copies of everything it reads.
using PdfJob = std::function<QCoro::Task<QByteArray>()>;

PdfRendering runOnWorker(const PdfJob &job) {
  const pdf::LaidTextScope keepLaidTexts;
  try {
    PdfRendering out{QCoro::waitFor(job()), {}};
    if (out.bytes.isEmpty()) out.error = QStringLiteral(u"لم يُنشأ ملف الـ PDF");
    return out;
  } catch (...) {
    // Any failure is told alike: logged, and the user reads its sentence.
    return {{}, cloud_error_text::forCurrentFailure(lcExamGenerator(), QStringLiteral("ExamPdfOutput render"))};
  }
}

QCoro::Task<PdfRendering> renderOffUiThread(PdfJob job) {
  co_await ExamPdfFonts::ensureFontsLoaded();  // loaded here, once, so the worker only reads them
  co_return co_await QtConcurrent::run(runOnWorker, std::move(job));
}

}  // namespace

ExamDocumentContent currentDocumentContent(AiExamGeneratorPageState &page) {
  const QString letter = page.modelLetter();
  return page.documentContent(page.isModelB(), letter == QLatin1String("A") ? std::nullopt : std::optional(letter));
}

QList<ExamDocumentContent> fourModelContents(const AiExamGeneratorPageState &page) {
  QList<ExamDocumentContent> contents;
  for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}) {
    EditableExamState model = *page.exam();
    if (letter != page.modelLetter()) model.applyModelLetter(letter);
    contents.append(model.toExamDocumentContent(false, letter));
  }
  return contents;
}

QCoro::Task<PdfRendering> renderCurrentPdf(AiExamGeneratorPageState &page) {
  const ExamPdfExportMode mode = page.exportMode();
  const ExamTemplateType templateType = page.currentTemplate();
  return renderOffUiThread([content = currentDocumentContent(page), mode, templateType] {
    return ExamPdfTemplateEngine::generateExamPdfBytes(content, mode, templateType);
  });
}

QCoro::Task<QByteArray> generateCurrentPdfBytes(AiExamGeneratorPageState &page) {
  co_return (co_await renderCurrentPdf(page)).bytes;
}

QCoro::Task<PdfRendering> renderFourModelsPdf(const AiExamGeneratorPageState &page) {
  const ExamPdfExportMode mode = page.exportMode();
  const ExamTemplateType templateType = page.currentTemplate();
  return renderOffUiThread([contents = fourModelContents(page), mode, templateType] {
    return ExamPdfTemplateEngine::generateMultiModelPdfBytes(contents, mode, templateType);
  });
}

}  // namespace exam_generator
