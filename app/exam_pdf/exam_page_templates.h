// The five exam page designs: one fixed 820 x 1160 pt page each, with the shared English
// header (full on page 1, one line on later pages), the page's question blocks fitted into the
// height left, and the shared footer. The footer also closes every answer-key page.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "exam_pdf/exam_band_colours.h"
#include "exam_document/exam_question_block.h"
#include "exam_pdf/exam_template_type.h"
#include "platform/pdf/pdf_box.h"

struct ExamDocumentContent;
struct ExamHeaderData;
struct ExamTemplatePalette;

struct ExamFooterOptions {
  std::optional<QString> customCenterLabel;  // in place of "Page n of N"
  bool hasRoundedBottom = false;
  bool isDarkBanner = false;
  bool isEcoBAndW = false;
};

class ExamPageTemplates {
 public:
  // One exam page (numbered from 1) in the chosen design.
  static pdf::BoxPtr buildPage(const ExamDocumentContent &content, int pageNumber, ExamTemplateType templateType,
                               int totalPages);

  static pdf::BoxPtr buildClassicMinistryPage(const ExamDocumentContent &content, int pageNumber, int totalPages);
  static pdf::BoxPtr buildModernCleanPage(const ExamDocumentContent &content, int pageNumber, int totalPages);
  static pdf::BoxPtr buildCenterAcademyPage(const ExamDocumentContent &content, int pageNumber, int totalPages);
  static pdf::BoxPtr buildEcoPhotocopyPage(const ExamDocumentContent &content, int pageNumber, int totalPages);
  static pdf::BoxPtr buildJuniorCreativePage(const ExamDocumentContent &content, int pageNumber, int totalPages);

  static pdf::BoxPtr buildUnifiedEnglishHeaderPage1(const QColor &accent, const ExamHeaderData &header,
                                                    const QColor &primary, const QColor &lightBackground,
                                                    ExamBandFlags flags = {});
  static pdf::BoxPtr buildUnifiedEnglishHeaderPage2(const QColor &accent, const ExamHeaderData &header, int pageNumber,
                                                    const QColor &primary, const QColor &lightBackground,
                                                    int totalPages, ExamBandFlags flags = {});
  static pdf::BoxPtr buildUnifiedEnglishFooter(const QColor &accent, const ExamHeaderData &header, int pageNumber,
                                               const QColor &primary, int totalPages,
                                               const ExamFooterOptions &options = {});
  // One label-and-value line of the page-1 header.
  static pdf::BoxPtr buildFieldLine(const QString &label, const QString &value, const QColor &labelColor,
                                    const QColor &valueColor, qreal fontSize = 13);

  // The unit line as the headers print it: unchanged when it already starts with "unit".
  static QString unitLineLabel(const QString &unitLine);

 protected:
  // The page's question column, given all the height between header and footer.
  static pdf::BoxPtr buildQuestionsArea(ExamTemplateType templateType, const ExamDocumentContent &content,
                                        int pageNumber);
  static pdf::BoxPtr buildTemplateHeader(ExamTemplateType templateType, const ExamDocumentContent &content,
                                         int pageNumber, int totalPages);
  static pdf::BoxPtr buildTemplateFooter(ExamTemplateType templateType, const ExamDocumentContent &content,
                                         int pageNumber, int totalPages);
  // Header, questions and footer top to bottom, with the gap between them.
  static pdf::BoxPtr buildPageColumn(pdf::BoxPtr header, pdf::BoxPtr questions, pdf::BoxPtr footer, qreal spacing);
  // The white 820 x 1160 sheet with its outer padding.
  static pdf::BoxPtr buildSheet(pdf::BoxPtr frame, pdf::Edges padding);
};
