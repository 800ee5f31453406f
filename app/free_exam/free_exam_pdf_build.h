// The state of one free exam PDF build, shared by its page, question and answer-key builders:
// the project, the fonts of its style, the theme's colours, the scale and the decoded logo.
#pragma once
#include <QColor>
#include <QImage>
#include <optional>

#include "free_exam/free_exam_project.h"
#include "platform/pdf/pdf_text.h"
#include "platform/pdf/shared_pdf_fonts.h"

struct FreeExamPdfBuild {
  FreeExamPdfBuild(const FreeExamProject &project, PdfFontSet fonts);

  FreeExamProject project;  // a copy: decorations run while the document paints, later
  PdfFontSet fonts;
  FreeExamColorTheme theme;
  QColor primary, soft;
  bool eco;
  double scale;
  std::optional<QImage> logo;

  // Right to left in the Arabic font when the text holds Arabic script, else left to right in
  // the Latin font with the Arabic fonts behind it. The text is printed as it is.
  std::shared_ptr<pdf::RichText> smartText(const QString &text, qreal size = 10.5, bool bold = false,
                                           const QColor &color = Qt::black) const;
  pdf::TextStyle arStyle(qreal size = 9.5, bool bold = false, const QColor &color = QColor(0x61, 0x61, 0x61)) const;
  pdf::TextStyle enStyle(qreal size = 10.5, bool bold = false, const QColor &color = Qt::black) const;

  pdf::BoxPtr buildPageHeader(int pageNumber, int pageCount) const;
  pdf::BoxPtr buildFirstPageHeader(int pageCount) const;
  pdf::BoxPtr buildPageFooter(int pageNumber, int pageCount) const;
  QList<pdf::BoxPtr> buildQuestionWidgets() const;
  QList<pdf::BoxPtr> buildAnswerKeyWidgets() const;
};

namespace free_exam_pdf {
// Standard Base64 (padding allowed) to a picture; nullopt when either step fails.
std::optional<QImage> decodeBase64Image(const QString &base64);
inline const QColor grey61{0x61, 0x61, 0x61};
inline const QColor grey42{0x42, 0x42, 0x42};
inline const QColor greyBD{0xBD, 0xBD, 0xBD};
inline const QColor greyE0{0xE0, 0xE0, 0xE0};
inline const QColor greyEE{0xEE, 0xEE, 0xEE};
inline const QColor greyF5{0xF5, 0xF5, 0xF5};
inline const QColor grey9E{0x9E, 0x9E, 0x9E};
}  // namespace free_exam_pdf
