// Every preparation PDF is painted on a worker thread, so a preview or a whole unit's notebook
// never freezes the screen: the shared fonts are loaded first on the calling thread (the worker
// only reads them), then the document is laid out and written on the worker from values it owns.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <functional>

#include "platform/pdf/shared_pdf_fonts.h"

namespace prep_pdf {
using DocumentJob = std::function<QByteArray(const PdfFontSet &)>;
// Empty bytes when the job failed; the failure is logged once.
QCoro::Task<QByteArray> renderOffUiThread(DocumentJob job);
}  // namespace prep_pdf
