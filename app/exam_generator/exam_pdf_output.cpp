#include "exam_generator/exam_pdf_output.h"

#include <exception>
#include <functional>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/pdf/pdf_off_thread.h"
#include "exam_generator/exam_generator_log.h"

namespace exam_generator {
namespace {

// Makes the PDF; it runs on the worker and owns copies of everything it reads.
using PdfJob = std::function<QCoro::Task<QByteArray>()>;

// A failure of the task is kept here and thrown again after the wait: QCoro::waitFor alone
// never returns from a task that ends with an exception (its loop waits on for a quit that
// never comes), and a cancel ends the engine's task with one.
QCoro::Task<QByteArray> keepingFailure(QCoro::Task<QByteArray> task, std::exception_ptr &failure) {
  try {
    co_return co_await std::move(task);
  } catch (...) {
    // Any failure, the cancel too: thrown again by the caller once the wait is over.
    failure = std::current_exception();
  }
  co_return QByteArray();
}

QByteArray runToItsEnd(const PdfJob &job) {
  std::exception_ptr failure;
  QByteArray bytes = QCoro::waitFor(keepingFailure(job(), failure));
  if (failure) std::rethrow_exception(failure);
  return bytes;
}

QCoro::Task<PdfRendering> renderOffUiThread(PdfJob job, std::shared_ptr<WorkProgress> progress) {
  co_await ExamPdfFonts::ensureFontsLoaded();  // loaded here, once, so the worker only reads them
  PdfRendering out;
  try {
    // The engine's calls are tasks; on the worker they run to their end there.
    const std::optional<QByteArray> bytes =
        co_await pdf::buildOffThread([job = std::move(job)] { return runToItsEnd(job); }, std::move(progress));
    if (!bytes) {
      out.cancelled = true;
      co_return out;
    }
    out.bytes = *bytes;
    if (out.bytes.isEmpty()) out.error = QStringLiteral(u"لم يُنشأ ملف الـ PDF");
  } catch (...) {
    // Any failure is told alike: logged, and the user reads its sentence.
    out.error = cloud_error_text::forCurrentFailure(lcExamGenerator(), QStringLiteral("ExamPdfOutput render"));
  }
  co_return out;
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

QCoro::Task<PdfRendering> renderCurrentPdf(AiExamGeneratorPageState &page, std::shared_ptr<WorkProgress> progress) {
  const ExamPdfExportMode mode = page.exportMode();
  const ExamTemplateType templateType = page.currentTemplate();
  return renderOffUiThread(
      [content = currentDocumentContent(page), mode, templateType] {
        return ExamPdfTemplateEngine::generateExamPdfBytes(content, mode, templateType);
      },
      std::move(progress));
}

QCoro::Task<QByteArray> generateCurrentPdfBytes(AiExamGeneratorPageState &page) {
  co_return (co_await renderCurrentPdf(page)).bytes;
}

QCoro::Task<PdfRendering> renderFourModelsPdf(const AiExamGeneratorPageState &page,
                                              std::shared_ptr<WorkProgress> progress) {
  const ExamPdfExportMode mode = page.exportMode();
  const ExamTemplateType templateType = page.currentTemplate();
  return renderOffUiThread(
      [contents = fourModelContents(page), mode, templateType] {
        return ExamPdfTemplateEngine::generateMultiModelPdfBytes(contents, mode, templateType);
      },
      std::move(progress));
}

}  // namespace exam_generator
