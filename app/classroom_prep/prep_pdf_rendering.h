// Every preparation PDF is painted on a worker thread, so a preview or a whole unit's notebook
// never freezes the screen: the shared fonts are loaded first on the calling thread (the worker
// only reads them), then the document is laid out and written on the worker from values it owns.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <functional>
#include <memory>

#include "platform/core/work_progress.h"
#include "platform/pdf/shared_pdf_fonts.h"

namespace prep_pdf {
using DocumentJob = std::function<QByteArray(const PdfFontSet &)>;
// Empty bytes when the job failed (the failure is logged once) or when `progress`, told every
// page, was cancelled.
QCoro::Task<QByteArray> renderOffUiThread(DocumentJob job, std::shared_ptr<WorkProgress> progress = {});
}  // namespace prep_pdf
