// The names the exam's PDF files are saved, printed and shared under, so a teacher can tell
// grade, unit, model and contents apart in a folder of them.
#pragma once
#include <QString>

#include "exam_pdf/exam_pdf_documents.h"

struct ModernUnitData;

namespace exam_generator {
// One model: "P6_Unit2_ModelB_ModelAnswer.pdf".
QString examPdfFileName(const ModernUnitData &unit, const QString &modelLetter, ExamPdfExportMode mode);
// All four models in one file: "P6_Unit2_Models_ABCD_FullWithAnswers.pdf".
QString fourModelsPdfFileName(const ModernUnitData &unit, ExamPdfExportMode mode);
}  // namespace exam_generator
