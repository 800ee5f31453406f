// The weekly assessment sheet on A4: a bilingual banner, the student box and marks rubric, the
// three parts (the book's tasks, or multiple-choice drills) and, when asked, the teacher's answer
// key under a dashed cut line.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include "classroom_prep/weekly_assessment_model.h"
#include "platform/pdf/pdf_document.h"

class WeeklyAssessmentPdfBuilder {
 public:
  static QCoro::Task<QByteArray> buildPdfBytes(WeeklyAssessmentModel model);
  static pdf::Document buildDocument(const WeeklyAssessmentModel &model, const PdfFontSet &fonts);

  // How many write lines an open question gets: 4 for a paragraph, e-mail or essay, 2 for an
  // answer, why, how or rewrite, else 1.
  static int dottedLinesForQuestion(const QString &instruction, const QString &question);
};
