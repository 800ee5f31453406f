// The fonts of one exam document: text in bold takes the bold font, all other text the base
// font, with the cached exam fonts behind them for glyphs they lack.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <memory>

#include "platform/pdf/pdf_text.h"
#include "platform/pdf/shared_pdf_fonts.h"

struct ExamPdfTheme {
  PdfFont base;
  PdfFont bold;
  QList<PdfFont> fallbacks;

  // The fallbacks hold the cached regular font when it is not the base font, then the cached
  // bold font when it is not the bold font; with the cached fonts themselves there are none.
  static ExamPdfTheme withFonts(const PdfFont &base, const PdfFont &bold);
  static ExamPdfTheme cached();

  pdf::TextStyle style(qreal size, const QColor &color, bool isBold = false) const;
  // One run, right to left when it holds Arabic script.
  std::shared_ptr<pdf::RichText> text(const QString &text, qreal size, const QColor &color, bool isBold = false,
                                      pdf::TextAlign align = pdf::TextAlign::left, qreal lineSpacing = 0) const;
  // A line of the English paper that may carry an Arabic name ("Teacher: ..."): left to right
  // whatever it holds, the name laid out as a run of its own.
  std::shared_ptr<pdf::RichText> englishLine(const QString &text, qreal size, const QColor &color, bool isBold = false,
                                             pdf::TextAlign align = pdf::TextAlign::left) const;
};
