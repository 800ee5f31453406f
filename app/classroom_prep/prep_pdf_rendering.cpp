#include "classroom_prep/prep_pdf_rendering.h"

#include <QtConcurrentRun>

#include "platform/core/future_result.h"
#include "platform/core/log.h"
#include "classroom_prep/classroom_prep_log.h"
#include "platform/pdf/pdf_text.h"

namespace prep_pdf {

namespace {
QByteArray prepRunJob(const DocumentJob &job, const PdfFontSet &fonts) {
  const pdf::LaidTextScope keepLaidTexts;
  try {
    return job(fonts);
  } catch (...) {
    // Any failure of the job: logged, and the caller gets no PDF.
    qCWarning(lcClassroomPrep).noquote() << "ClassroomPrepPdf.render error:"
                                         << logging::describe(std::current_exception());
    return {};
  }
}
}  // namespace

QCoro::Task<QByteArray> renderOffUiThread(DocumentJob job) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  co_return co_await futureResult(QtConcurrent::run(&prepRunJob, std::move(job), fonts));
}

}  // namespace prep_pdf
