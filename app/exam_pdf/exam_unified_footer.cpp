// The footer shared by every exam page and answer-key page: teacher, page text and telephone
// in three equal parts, so the page text stays centred when a side is empty.
#include "exam_document/exam_header_data.h"
#include "exam_pdf/exam_page_templates.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "exam_pdf/exam_pdf_theme.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

pdf::BoxPtr ExamPageTemplates::buildUnifiedEnglishFooter(const QColor &accent, const ExamHeaderData &header,
                                                         int pageNumber, const QColor &primary, int totalPages,
                                                         const ExamFooterOptions &options) {
  const ExamBandFlags flags{.isDarkBanner = options.isDarkBanner, .isEcoBAndW = options.isEcoBAndW};
  const ExamBandColours c = ExamBandColours::resolve(flags.mode(), accent, primary, Qt::white);
  const ExamPdfTheme theme = ExamPdfTheme::cached();
  constexpr qreal size = 12.5;

  const QString teacher = header.teacherName.trimmed();
  const QString phone = header.teacherPhone.trimmed();
  const QString message = header.footerMessage.trimmed();
  QString centre = options.customCenterLabel.value_or(QStringLiteral("Page ") + QString::number(pageNumber) +
                                                      QStringLiteral(" of ") + QString::number(totalPages));
  if (header.visibility.showFooterMessage && !message.isEmpty()) centre = message + QStringLiteral("  •  ") + centre;

  pdf::BoxPtr left = header.visibility.showTeacherInFooter && !teacher.isEmpty()
                         ? theme.englishLine(QStringLiteral("Teacher: ") + teacher, size, c.footerSides, true)
                         : pdf::gap(0);
  pdf::BoxPtr right = header.visibility.showPhoneInFooter && !phone.isEmpty()
                          ? pdf::text(QStringLiteral("Tel: ") + phone, theme.style(size, c.footerSides, true),
                                      {.align = pdf::TextAlign::right, .direction = pdf::TextDirection::leftToRight})
                          : pdf::gap(0);
  auto parts = pdf::row(
      {pdf::flex(left, 4), pdf::flex(theme.text(centre, size, c.footerCentre, true, pdf::TextAlign::center), 4),
       pdf::flex(right, 4)},
      {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center});

  pdf::ContainerStyle box;
  box.padding = pdf::Edges::symmetric(14, 7);
  box.radius = options.hasRoundedBottom ? pdf::Corners{0, 0, 12, 12} : pdf::Corners::all(6);
  box.fill = c.footerFill;
  if (c.footerBorder) box.border = pdf::Border::all({.width = 1.2, .color = *c.footerBorder});
  return pdf::container(parts, box);
}
