#include "exam_pdf/exam_block_elements.h"

#include "exam_pdf/exam_pdf_fonts.h"

namespace exam_block_elements {

std::shared_ptr<pdf::RichText> examText(const QString &text, double size, const QColor &color, bool bold,
                                        pdf::ParagraphOptions options) {
  return pdf::text(text, ExamPdfFonts::style(size, color, bold), options);
}

QColor faded(const QColor &color, double opacity) {
  QColor c = color;
  c.setAlphaF(float(c.alphaF() * opacity));
  return c;
}

}  // namespace exam_block_elements
