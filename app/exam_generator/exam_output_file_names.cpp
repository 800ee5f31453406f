#include "exam_generator/exam_output_file_names.h"

#include "curriculum_units/modern_unit_data.h"

namespace exam_generator {
namespace {
QString stem(const ModernUnitData &unit) {
  return unit.gradeId.toUpper() + QStringLiteral("_Unit") + QString::number(unit.unitNumber);
}
}  // namespace

QString examPdfFileName(const ModernUnitData &unit, const QString &modelLetter, ExamPdfExportMode mode) {
  QString suffix;
  if (mode == ExamPdfExportMode::modelAnswerOnly) suffix = QStringLiteral("_ModelAnswer");
  if (mode == ExamPdfExportMode::fullPackage) suffix = QStringLiteral("_FullExamWithAnswers");
  return stem(unit) + QStringLiteral("_Model") + modelLetter + suffix + QStringLiteral(".pdf");
}

QString fourModelsPdfFileName(const ModernUnitData &unit, ExamPdfExportMode mode) {
  QString suffix;
  if (mode == ExamPdfExportMode::modelAnswerOnly) suffix = QStringLiteral("_AnswerKeys");
  if (mode == ExamPdfExportMode::fullPackage) suffix = QStringLiteral("_FullWithAnswers");
  return stem(unit) + QStringLiteral("_Models_ABCD") + suffix + QStringLiteral(".pdf");
}
}  // namespace exam_generator
