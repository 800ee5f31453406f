#include "exam_pdf/exam_pdf_template_engine.h"

#include "platform/pdf/arabic_script.h"

bool ExamPdfTemplateEngine::containsArabic(const QString &text) { return pdf::containsArabicScript(text); }

QString ExamPdfTemplateEngine::safePdfText(const QString &text) { return text; }
