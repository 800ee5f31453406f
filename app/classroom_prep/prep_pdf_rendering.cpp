#include "classroom_prep/prep_pdf_rendering.h"

#include "platform/core/log.h"
#include "classroom_prep/classroom_prep_log.h"
#include "platform/pdf/pdf_off_thread.h"

namespace prep_pdf {

QCoro::Task<QByteArray> renderOffUiThread(DocumentJob job, std::shared_ptr<WorkProgress> progress) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  try {
    co_return co_await pdf::bytesOffThread([job = std::move(job), fonts] { return job(fonts); }, std::move(progress));
  } catch (...) {
    // Any failure of the job: logged, and the caller gets no PDF.
    qCWarning(lcClassroomPrep).noquote() << "ClassroomPrepPdf.render error:"
                                         << logging::describe(std::current_exception());
  }
  co_return QByteArray();
}

}  // namespace prep_pdf
