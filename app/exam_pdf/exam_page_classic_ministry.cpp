// The ministry paper: a double rule around the whole page.
#include "exam_pdf/exam_page_templates.h"
#include "exam_pdf/exam_template_palette.h"
#include "platform/pdf/pdf_container.h"

pdf::BoxPtr ExamPageTemplates::buildClassicMinistryPage(const ExamDocumentContent &content, int pageNumber,
                                                        int totalPages) {
  constexpr ExamTemplateType type = ExamTemplateType::classicMinistry;
  const QColor primary = ExamTemplatePalettes::of(type).primary;
  auto column = buildPageColumn(buildTemplateHeader(type, content, pageNumber, totalPages),
                                buildQuestionsArea(type, content, pageNumber),
                                buildTemplateFooter(type, content, pageNumber, totalPages), 4);
  pdf::ContainerStyle inner;
  inner.border = pdf::Border::all({.width = 1.1, .color = primary});
  inner.padding = pdf::Edges::symmetric(12, 8);
  inner.alignY = pdf::Align::stretch;
  pdf::ContainerStyle outer;
  outer.border = pdf::Border::all({.width = 3.0, .color = primary});
  outer.padding = pdf::Edges::all(4);
  outer.alignY = pdf::Align::stretch;
  return buildSheet(pdf::container(pdf::container(column, inner), outer), pdf::Edges::symmetric(12, 10));
}
