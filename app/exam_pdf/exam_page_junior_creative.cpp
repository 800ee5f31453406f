// The young learners' paper: a dashed, rounded orange outline around the whole area.
#include "exam_pdf/exam_page_templates.h"
#include "platform/pdf/pdf_container.h"

pdf::BoxPtr ExamPageTemplates::buildJuniorCreativePage(const ExamDocumentContent &content, int pageNumber,
                                                       int totalPages) {
  constexpr ExamTemplateType type = ExamTemplateType::juniorCreative;
  auto column = buildPageColumn(buildTemplateHeader(type, content, pageNumber, totalPages),
                                buildQuestionsArea(type, content, pageNumber),
                                buildTemplateFooter(type, content, pageNumber, totalPages), 6);
  pdf::ContainerStyle frame;
  frame.border = pdf::Border::all({.width = 2.6, .color = QColor::fromRgb(0xE65100), .dash = 8, .dashGap = 5});
  frame.radius = pdf::Corners::all(18);
  frame.padding = pdf::Edges::all(16);
  frame.alignY = pdf::Align::stretch;
  return buildSheet(pdf::container(column, frame), pdf::Edges::all(18));
}
