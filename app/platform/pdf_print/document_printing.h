// Our own pages on a printer: the printer's paper becomes the document's format with no
// margins, and the job takes the document's title.
#pragma once

class QPrinter;

namespace pdf {
class Document;

// False when the printer could not be painted on.
bool printDocument(Document &document, QPrinter &printer);
}  // namespace pdf
