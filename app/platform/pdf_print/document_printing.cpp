#include "platform/pdf_print/document_printing.h"

#include <QPrinter>

#include "platform/pdf/pdf_document.h"

namespace pdf {
bool printDocument(Document &document, QPrinter &printer) {
  printer.setFullPage(true);
  if (!document.info().title.isEmpty()) printer.setDocName(document.info().title);
  return document.paintPages(printer, printer.resolution());
}
}  // namespace pdf
