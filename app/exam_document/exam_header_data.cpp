#include "exam_document/exam_header_data.h"
#include "platform/core/ecma_regex.h"

QString defaultExamTerm() { return QStringLiteral("First Term 2026/2027"); }

QString ExamHeaderData::effectiveGradeEn() const {
  QString grade = gradeEn.trimmed();
  if (grade.isEmpty()) grade = gradeHeader.trimmed();
  return grade.isEmpty() ? QStringLiteral("6th Primary (English 6)") : grade;
}

QString ExamHeaderData::effectiveUnitEn() const {
  static const QRegularExpression unitPrefix = text::ecmaRegex(QStringLiteral("^Unit\\s*:\\s*"), QStringLiteral("i"));
  QString unit = unitEn.trimmed();
  if (unit.isEmpty()) unit = unitTitle.trimmed();
  const QRegularExpressionMatch match = unitPrefix.match(unit);
  if (match.hasMatch()) unit.remove(match.capturedStart(), match.capturedLength());
  return unit.trimmed();
}

QString ExamHeaderData::effectiveTermEn() const {
  const QString term = termEn.trimmed();
  return term.isEmpty() ? defaultExamTerm() : term;
}
