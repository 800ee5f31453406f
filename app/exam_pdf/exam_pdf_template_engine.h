// The exam PDF engine: one class of static members. Its parts live in their own files and
// are gathered here so every caller names one engine.
#pragma once
#include <QString>

#include "exam_pdf/exam_page_templates.h"
#include "exam_pdf/exam_pdf_documents.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_question_renderer.h"

class ExamPdfTemplateEngine : public ExamPdfDocuments,
                              public ExamPageTemplates,
                              public ExamQuestionRenderer,
                              public ExamPdfFonts {
 public:
  // True when the text holds at least one character of the Arabic script blocks; builders
  // use it to set a run right to left.
  static bool containsArabic(const QString &text);

  // Text items pass through here on their way onto an exam page.
  static QString safePdfText(const QString &text);
};
