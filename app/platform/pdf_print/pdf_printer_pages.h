// Prints a finished PDF: each page becomes one printer page of the PDF's own size, whatever
// format the print dialog proposed, so the paper matches the file exactly.
#pragma once
#include <QByteArray>

class QPrinter;

namespace pdf {
// False when the bytes hold no page or the printer could not be painted on.
bool printPdfPages(const QByteArray &pdfBytes, QPrinter &printer);
}  // namespace pdf
