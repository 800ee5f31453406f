// The fonts every exam PDF is written with, loaded once per process and shared by every
// document, page and block builder.
#pragma once
#include <QColor>
#include <QCoroTask>

#include "platform/pdf/pdf_text.h"
#include "platform/pdf/shared_pdf_fonts.h"

class ExamPdfFonts {
 public:
  // Loads the app's PDF fonts on first use; later calls return at once.
  static QCoro::Task<void> ensureFontsLoaded();
  // The loaded fonts, or the built-in pair while nothing has been loaded yet.
  static const PdfFontSet &fonts();

  // The regular or bold exam font; both carry Latin and Arabic glyphs.
  static pdf::TextStyle style(qreal size, const QColor &color = Qt::black, bool bold = false);
};
