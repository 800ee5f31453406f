// The free exam as an A4 PDF: the question paper, its answer key ("Model Answer & Marking
// Guide"), or both in one file, in the project's colour theme, font family and font scale.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <memory>

#include "free_exam/free_exam_project.h"
#include "platform/core/work_progress.h"
#include "platform/pdf/shared_pdf_fonts.h"

namespace pdf {
class Document;
}

class FreeExamPdfBuilder {
 public:
  // The complete file; empty only when the PDF writer failed or `progress`, told every page of
  // the layout and the writing off the window's thread, was cancelled.
  static QCoro::Task<QByteArray> buildPdfBytes(FreeExamProject project, FreeExamPdfMode mode,
                                               std::shared_ptr<WorkProgress> progress = {});

  // The fonts of one font style, from the asset faces and the machine's own families.
  static PdfFontSet resolveFonts(FreeExamFontStyle style, const PdfFontFaces &faces);
  // The document of a project once the fonts are known (what buildPdfBytes serialises).
  static std::unique_ptr<pdf::Document> buildDocument(const FreeExamProject &project, FreeExamPdfMode mode,
                                                      const PdfFontFaces &faces);
};
