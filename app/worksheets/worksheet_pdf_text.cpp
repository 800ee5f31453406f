#include "worksheets/worksheet_pdf_text.h"

#include "platform/pdf/arabic_script.h"

pdf::TextStyle WorksheetPdfText::en(qreal size, const QColor &color, bool bold) const {
  return SharedPdfFonts::enStyle(fonts, color, size * scale, bold);
}

pdf::TextStyle WorksheetPdfText::ar(qreal size, const QColor &color, bool bold) const {
  return SharedPdfFonts::arStyle(fonts, bold, color, size * scale);
}

std::shared_ptr<pdf::RichText> WorksheetPdfText::smart(const QString &text, qreal size, const QColor &color, bool bold,
                                                       std::optional<pdf::TextAlign> align, int maxLines) const {
  const QString cleaned = SharedPdfFonts::clean(text);
  const bool arabicScript = pdf::containsArabicScript(cleaned);
  pdf::ParagraphOptions options;
  options.direction = arabicScript ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight;
  options.align = align.value_or(defaultAlign.value_or(arabicScript ? pdf::TextAlign::right : pdf::TextAlign::left));
  options.maxLines = maxLines;
  return pdf::text(cleaned, arabicScript ? ar(size, color, bold) : en(size, color, bold), options);
}

std::shared_ptr<pdf::RichText> WorksheetPdfText::english(const QString &text, qreal size, const QColor &color,
                                                         bool bold, std::optional<pdf::TextAlign> align) const {
  pdf::ParagraphOptions options;
  options.direction = pdf::TextDirection::leftToRight;
  if (align) options.align = *align;
  return pdf::text(SharedPdfFonts::clean(text), en(size, color, bold), options);
}

std::shared_ptr<pdf::RichText> WorksheetPdfText::arabic(const QString &text, qreal size, const QColor &color, bool bold,
                                                        std::optional<pdf::TextAlign> align) const {
  const QString cleaned = SharedPdfFonts::clean(text);
  pdf::ParagraphOptions options;
  options.direction =
      pdf::containsArabicScript(cleaned) ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight;
  options.align = align.value_or(pdf::TextAlign::right);
  return pdf::text(cleaned, ar(size, color, bold), options);
}
