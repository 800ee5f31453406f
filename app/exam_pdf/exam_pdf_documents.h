// Whole exam PDF files: the student's pages, the teacher's answer-key pages or both, for one
// model or for several models in one file.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>

#include "exam_pdf/exam_template_type.h"

struct ExamDocumentContent;

enum class ExamPdfExportMode { examOnly, modelAnswerOnly, fullPackage };

class ExamPdfDocuments {
 public:
  static QCoro::Task<QByteArray> generateExamPdfBytes(ExamDocumentContent content, ExamPdfExportMode mode,
                                                      ExamTemplateType templateType);
  static QCoro::Task<QByteArray> generateMultiModelPdfBytes(QList<ExamDocumentContent> contents,
                                                            ExamPdfExportMode mode, ExamTemplateType templateType);
};
