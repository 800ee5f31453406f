// The ink-saving paper: black on white only, one thin frame.
#include "exam_pdf/exam_page_templates.h"
#include "platform/pdf/pdf_container.h"

pdf::BoxPtr ExamPageTemplates::buildEcoPhotocopyPage(const ExamDocumentContent &content, int pageNumber,
                                                     int totalPages) {
  constexpr ExamTemplateType type = ExamTemplateType::ecoPhotocopy;
  auto column = buildPageColumn(buildTemplateHeader(type, content, pageNumber, totalPages),
                                buildQuestionsArea(type, content, pageNumber),
                                buildTemplateFooter(type, content, pageNumber, totalPages), 6);
  pdf::ContainerStyle frame;
  frame.border = pdf::Border::all({.width = 2.0, .color = Qt::black});
  frame.padding = pdf::Edges::symmetric(16, 12);
  frame.alignY = pdf::Align::stretch;
  return buildSheet(pdf::container(column, frame), pdf::Edges::all(18));
}
