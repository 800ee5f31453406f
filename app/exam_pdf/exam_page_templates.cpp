#include "exam_pdf/exam_page_templates.h"

#include "exam_document/exam_document_content.h"
#include "exam_pdf/exam_page_fitter.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "exam_pdf/exam_template_palette.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"

pdf::BoxPtr ExamPageTemplates::buildPage(const ExamDocumentContent &content, int pageNumber,
                                         ExamTemplateType templateType, int totalPages) {
  switch (ExamTemplateTypes::position(templateType)) {
    case 0:
      return buildClassicMinistryPage(content, pageNumber, totalPages);
    case 2:
      return buildCenterAcademyPage(content, pageNumber, totalPages);
    case 3:
      return buildEcoPhotocopyPage(content, pageNumber, totalPages);
    case 4:
      return buildJuniorCreativePage(content, pageNumber, totalPages);
    default:
      return buildModernCleanPage(content, pageNumber, totalPages);
  }
}

QString ExamPageTemplates::unitLineLabel(const QString &unitLine) {
  return unitLine.toLower().startsWith(QStringLiteral("unit")) ? unitLine : QStringLiteral("Unit: ") + unitLine;
}

pdf::BoxPtr ExamPageTemplates::buildQuestionsArea(ExamTemplateType templateType, const ExamDocumentContent &content,
                                                  int pageNumber) {
  const ExamTemplatePalette &palette = ExamTemplatePalettes::of(templateType);
  const auto buildBlock = [palette](const ExamQuestionBlock &block, double fontScale) {
    return ExamPdfTemplateEngine::buildQuestionWidget(palette.questionAccent, palette.roundBadge,
                                                      palette.blackAndWhiteQuestions, palette.juniorCard,
                                                      palette.primary, block, fontScale, palette.lightBackground);
  };
  return ExamPageFitter::buildBalancedQuestionsColumn(buildBlock, content, palette.juniorCard, pageNumber,
                                                      content.blocksOfPage(pageNumber));
}

pdf::BoxPtr ExamPageTemplates::buildTemplateHeader(ExamTemplateType templateType, const ExamDocumentContent &content,
                                                   int pageNumber, int totalPages) {
  const ExamTemplatePalette &p = ExamTemplatePalettes::of(templateType);
  const ExamBandFlags flags = ExamBandFlags::of(p.headerMode);
  if (pageNumber == 1)
    return buildUnifiedEnglishHeaderPage1(p.headerAccent, content.header, p.primary, p.lightBackground, flags);
  return buildUnifiedEnglishHeaderPage2(p.headerAccent, content.header, pageNumber, p.primary, p.lightBackground,
                                        totalPages, flags);
}

pdf::BoxPtr ExamPageTemplates::buildTemplateFooter(ExamTemplateType templateType, const ExamDocumentContent &content,
                                                   int pageNumber, int totalPages) {
  const ExamTemplatePalette &p = ExamTemplatePalettes::of(templateType);
  const ExamBandFlags flags = ExamBandFlags::of(p.footerMode);
  return buildUnifiedEnglishFooter(
      p.footerAccent, content.header, pageNumber, p.primary, totalPages,
      {.hasRoundedBottom = p.footerRoundedBottom, .isDarkBanner = flags.isDarkBanner, .isEcoBAndW = flags.isEcoBAndW});
}

pdf::BoxPtr ExamPageTemplates::buildPageColumn(pdf::BoxPtr header, pdf::BoxPtr questions, pdf::BoxPtr footer,
                                               qreal spacing) {
  return pdf::column({std::move(header), pdf::expanded(std::move(questions)), std::move(footer)}, {.spacing = spacing});
}

pdf::BoxPtr ExamPageTemplates::buildSheet(pdf::BoxPtr frame, pdf::Edges padding) {
  const QSizeF page = pdf::PageFormat::exam().size;
  pdf::ContainerStyle sheet;
  sheet.fill = QColor(Qt::white);
  sheet.width = page.width();
  sheet.height = page.height();
  sheet.padding = padding;
  sheet.alignY = pdf::Align::stretch;
  return pdf::container(std::move(frame), sheet);
}
