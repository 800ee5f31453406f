// The tutoring-centre paper: a thick frame with a coloured strip down the left side that
// carries the course badge, the exam's facts running along it and the page badge.
#include <QStringList>
#include <numbers>

#include "exam_document/exam_document_content.h"
#include "exam_pdf/exam_page_templates.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "exam_pdf/exam_pdf_theme.h"
#include "exam_pdf/exam_template_palette.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_effects.h"
#include "platform/pdf/pdf_flex.h"

namespace {

constexpr qreal kSidebarWidth = 44;
constexpr qreal kLongestSidebarLine = 820;

pdf::BoxPtr courseBadge(const ExamTemplatePalette &p) {
  pdf::ContainerStyle circle;
  circle.fill = p.headerAccent;
  circle.width = circle.height = 30;
  circle.radius = pdf::Corners::all(15);
  circle.padding = pdf::Edges::all(5);
  circle.alignX = circle.alignY = pdf::Align::center;
  return pdf::container(ExamPdfTheme::cached().text(QStringLiteral("ELT"), 8.5, p.primary, true), circle);
}

pdf::BoxPtr pageBadge(const ExamTemplatePalette &p, int pageNumber) {
  pdf::ContainerStyle badge;
  badge.border = pdf::Border::all({.width = 1.0, .color = p.headerAccent});
  badge.radius = pdf::Corners::all(4);
  badge.padding = pdf::Edges::symmetric(5, 3);
  return pdf::container(
      ExamPdfTheme::cached().text(QStringLiteral("P.") + QString::number(pageNumber), 9.5, p.headerAccent, true),
      badge);
}

// Grade, unit and teacher as they are, without the headers' "Unit: " prefix.
QString sidebarFacts(const ExamHeaderData &header) {
  QStringList parts;
  const auto add = [&parts](bool shown, const QString &text) {
    if (shown && !text.trimmed().isEmpty()) parts.append(text.trimmed());
  };
  add(header.visibility.showGrade, header.effectiveGradeEn());
  add(header.visibility.showUnit, header.effectiveUnitEn());
  add(header.visibility.showTeacher, header.teacherName);
  return parts.join(QStringLiteral("   |   "));
}

// One line along the strip, read from bottom to top.
pdf::BoxPtr runningFacts(const QString &facts) {
  if (facts.isEmpty()) return pdf::gap(0);
  pdf::TextStyle style = ExamPdfTheme::cached().style(11, Qt::white, true);
  style.letterSpacing = 0.8;
  // An English line: an Arabic teacher's name keeps its place at the end.
  auto line = pdf::text(facts, style,
                        {.align = pdf::TextAlign::center, .direction = pdf::TextDirection::leftToRight, .maxLines = 1});
  pdf::ContainerStyle lineRoom;
  lineRoom.width = kLongestSidebarLine;
  lineRoom.alignX = pdf::Align::center;
  auto turned = pdf::rotated(pdf::container(pdf::scaleDown(line), lineRoom), -std::numbers::pi / 2);
  pdf::ContainerStyle centred;
  centred.alignX = centred.alignY = pdf::Align::center;
  return pdf::container(turned, centred);
}

pdf::BoxPtr sidebar(const ExamTemplatePalette &p, const ExamHeaderData &header, int pageNumber) {
  pdf::ContainerStyle strip;
  strip.width = kSidebarWidth;
  strip.fill = p.primary;
  strip.padding = pdf::Edges::symmetric(4, 14);
  strip.alignY = pdf::Align::stretch;
  return pdf::container(
      pdf::column({courseBadge(p), pdf::expanded(runningFacts(sidebarFacts(header))), pageBadge(p, pageNumber)},
                  {.cross = pdf::Align::center}),
      strip);
}

}  // namespace

pdf::BoxPtr ExamPageTemplates::buildCenterAcademyPage(const ExamDocumentContent &content, int pageNumber,
                                                      int totalPages) {
  constexpr ExamTemplateType type = ExamTemplateType::centerAcademy;
  const ExamTemplatePalette &p = ExamTemplatePalettes::of(type);
  auto column = buildPageColumn(buildTemplateHeader(type, content, pageNumber, totalPages),
                                buildQuestionsArea(type, content, pageNumber),
                                buildTemplateFooter(type, content, pageNumber, totalPages), 6);
  pdf::ContainerStyle body;
  body.padding = pdf::Edges::symmetric(14, 10);
  body.alignY = pdf::Align::stretch;
  auto inside = pdf::row({sidebar(p, content.header, pageNumber), pdf::flex(pdf::container(column, body))},
                         {.cross = pdf::Align::stretch});
  pdf::ContainerStyle frame;
  frame.border = pdf::Border::all({.width = 3.5, .color = p.primary});
  frame.alignY = pdf::Align::stretch;
  return buildSheet(pdf::container(inside, frame), pdf::Edges::all(16));
}
