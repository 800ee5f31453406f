#include "exam_pdf/exam_question_renderer.h"

#include "exam_pdf/exam_pdf_fonts.h"
#include "platform/pdf/pdf_text.h"

pdf::BoxPtr ExamQuestionRenderer::_buildQuestionWidget(const QColor &, bool, bool, bool, const QColor &primary,
                                                       const ExamQuestionBlock &block, double fontScale,
                                                       const QColor &) {
  return pdf::text(block.title, ExamPdfFonts::style(13.6 * fontScale, primary, true));
}
