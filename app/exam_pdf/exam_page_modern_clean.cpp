// The modern paper: one rounded frame; the footer's bottom corners follow it.
#include "exam_pdf/exam_page_templates.h"
#include "exam_pdf/exam_template_palette.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

pdf::BoxPtr ExamPageTemplates::buildModernCleanPage(const ExamDocumentContent &content, int pageNumber,
                                                    int totalPages) {
  constexpr ExamTemplateType type = ExamTemplateType::modernClean;
  pdf::ContainerStyle questions;
  questions.padding = pdf::Edges::symmetric(12, 5);
  questions.alignY = pdf::Align::stretch;
  auto column = pdf::column({
      pdf::padded(buildTemplateHeader(type, content, pageNumber, totalPages), {10, 8, 10, 0}),
      pdf::expanded(pdf::container(buildQuestionsArea(type, content, pageNumber), questions)),
      pdf::gap(0, 4),
      buildTemplateFooter(type, content, pageNumber, totalPages),
  });
  pdf::ContainerStyle frame;
  frame.border = pdf::Border::all({.width = 2.0, .color = ExamTemplatePalettes::of(type).primary});
  frame.radius = pdf::Corners::all(14);
  frame.alignY = pdf::Align::stretch;
  return buildSheet(pdf::container(column, frame), pdf::Edges::symmetric(12, 10));
}
