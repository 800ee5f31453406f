// Whole exam PDF files: the student's pages, the teacher's answer-key pages or both, for one
// model or for several models in one file.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

#include "exam_pdf/exam_pdf_theme.h"
#include "exam_pdf/exam_template_type.h"
#include "platform/pdf/pdf_box.h"

struct ExamDocumentContent;
namespace pdf {
class Document;
}

enum class ExamPdfExportMode { examOnly, modelAnswerOnly, fullPackage };

// How one trimmed line of the model answer prints on the master sheet.
struct ExamMasterSheetLine {
  enum class Kind { space, dropped, heading, arabic, plain };
  Kind kind = Kind::plain;
  QString number;  // "1." or "2)" of a numbered line, else empty
  QString rest;    // the text after the number (trimmed), or the whole line
};

class ExamPdfDocuments {
 public:
  static QCoro::Task<QByteArray> generateExamPdfBytes(ExamDocumentContent content, ExamPdfExportMode mode,
                                                      ExamTemplateType templateType);
  // Every content in list order in one file; an empty list gives empty bytes (not a PDF).
  static QCoro::Task<QByteArray> generateMultiModelPdfBytes(QList<ExamDocumentContent> contents, ExamPdfExportMode mode,
                                                            ExamTemplateType templateType);

  // The unsaved document of one exam, its text in the given fonts.
  static std::unique_ptr<pdf::Document> buildExamDocument(const ExamDocumentContent &content, ExamPdfExportMode mode,
                                                          ExamTemplateType templateType, const PdfFont &baseFont,
                                                          const PdfFont &boldFont);

  static void appendExamPagesToDocument(pdf::Document &document, const ExamPdfTheme &theme,
                                        const ExamDocumentContent &content, ExamPdfExportMode mode,
                                        ExamTemplateType templateType);
  static void appendModelAnswerPagesToDocument(pdf::Document &document, const ExamPdfTheme &theme,
                                               const ExamDocumentContent &content, ExamTemplateType templateType);
  // The body of the answer key: the listening script when there is one, then the answer lines,
  // less the lines of facts the banner shows (grade, unit, total, ...) and the key's title line.
  static QList<pdf::BoxPtr> buildTeacherMasterSheetBlocks(const ExamDocumentContent &content,
                                                          ExamTemplateType templateType,
                                                          const ExamPdfTheme &theme = ExamPdfTheme::cached());
  // The answer lines before the per-line rules: fallback text, split, trailing blanks and rules removed.
  static QStringList masterSheetLines(const ExamDocumentContent &content);
  static ExamMasterSheetLine classifyMasterSheetLine(const QString &trimmedLine);

 private:
  static ExamPdfTheme themeFromCache();
};
