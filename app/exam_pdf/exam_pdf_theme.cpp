#include "exam_pdf/exam_pdf_theme.h"

#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_pdf_template_engine.h"

ExamPdfTheme ExamPdfTheme::withFonts(const PdfFont &base, const PdfFont &bold) {
  const PdfFontSet &cache = ExamPdfFonts::fonts();
  ExamPdfTheme theme{base, bold, {}};
  if (!(cache.enReg == base)) theme.fallbacks.append(cache.enReg);
  if (!(cache.enBold == bold)) theme.fallbacks.append(cache.enBold);
  return theme;
}

ExamPdfTheme ExamPdfTheme::cached() {
  const PdfFontSet &cache = ExamPdfFonts::fonts();
  return withFonts(cache.enReg, cache.enBold);
}

pdf::TextStyle ExamPdfTheme::style(qreal size, const QColor &color, bool isBold) const {
  pdf::TextStyle style;
  style.families.append(isBold ? bold.family : base.family);
  for (const PdfFont &font : fallbacks)
    if (!style.families.contains(font.family)) style.families.append(font.family);
  style.bold = isBold;
  style.size = size;
  style.color = color;
  return style;
}

std::shared_ptr<pdf::RichText> ExamPdfTheme::text(const QString &text, qreal size, const QColor &color, bool isBold,
                                                  pdf::TextAlign align, qreal lineSpacing) const {
  const bool rtl = ExamPdfTemplateEngine::containsArabic(text);
  return pdf::text(text, style(size, color, isBold),
                   {.align = align,
                    .direction = rtl ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight,
                    .lineSpacing = lineSpacing});
}

std::shared_ptr<pdf::RichText> ExamPdfTheme::englishLine(const QString &text, qreal size, const QColor &color,
                                                         bool isBold, pdf::TextAlign align) const {
  return pdf::text(text, style(size, color, isBold), {.align = align, .direction = pdf::TextDirection::leftToRight});
}
