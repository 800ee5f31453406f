#include "exam_generator/exam_pdf_output.h"

#include <QCoroFuture>
#include <QtConcurrent>
#include <functional>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/cloud/cloud_error_text.h"

namespace exam_generator {
namespace {

// Makes the PDF; it runs on the worker and owns copies of everything it reads.
using PdfJob = std::function<QCoro::Task<QByteArray>()>;

PdfRendering runOnWorker(const PdfJob &job) {
  try {
    PdfRendering out{QCoro::waitFor(job()), {}};
    if (out.bytes.isEmpty()) out.error = QStringLiteral(u"لم يُنشأ ملف الـ PDF");
    return out;
  } catch (...) {
    return {{}, cloud_error_text::forCurrentFailure(QStringLiteral("ExamPdfOutput render"))};
  }
}

QCoro::Task<PdfRendering> renderOffUiThread(PdfJob job) {
  co_await ExamPdfFonts::ensureFontsLoaded();  // loaded here, once, so the worker only reads them
  co_return co_await QtConcurrent::run(runOnWorker, std::move(job));
}

}  // namespace

ExamDocumentContent _currentDocumentContent(AiExamGeneratorPageState &page) {
  const QString letter = page._modelLetter;
  return page._state->toExamDocumentContent(page._isModelB(),
                                            letter == QLatin1String("A") ? std::nullopt : std::optional(letter));
}

QList<ExamDocumentContent> _fourModelContents(const AiExamGeneratorPageState &page) {
  QList<ExamDocumentContent> contents;
  for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}) {
    EditableExamState model = *page._state;
    if (letter != page._modelLetter) model.applyModelLetter(letter);
    contents.append(model.toExamDocumentContent(false, letter));
  }
  return contents;
}

QCoro::Task<PdfRendering> renderCurrentPdf(AiExamGeneratorPageState &page) {
  const ExamPdfExportMode mode = page._exportMode;
  const ExamTemplateType templateType = page._currentTemplate;
  return renderOffUiThread([content = _currentDocumentContent(page), mode, templateType] {
    return ExamPdfTemplateEngine::generateExamPdfBytes(content, mode, templateType);
  });
}

QCoro::Task<QByteArray> generateCurrentPdfBytes(AiExamGeneratorPageState &page) {
  co_return (co_await renderCurrentPdf(page)).bytes;
}

QCoro::Task<PdfRendering> _renderFourModelsPdf(const AiExamGeneratorPageState &page) {
  const ExamPdfExportMode mode = page._exportMode;
  const ExamTemplateType templateType = page._currentTemplate;
  return renderOffUiThread([contents = _fourModelContents(page), mode, templateType] {
    return ExamPdfTemplateEngine::generateMultiModelPdfBytes(contents, mode, templateType);
  });
}

}  // namespace exam_generator
