#include "exam_document/exam_header_assembly.h"

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_document/editable_exam_state.h"
#include "platform/core/ecma_regex.h"

namespace {

QString unitLine(const EditableExamState &s, bool isModelB, const std::optional<QString> &overrideLetter) {
  static const QRegularExpression modelMark = text::ecmaRegex(QStringLiteral("\\s*\\(Model\\s+[A-D]\\)"));
  QString line = s.unitTitle.trimmed();
  if (line.isEmpty()) line = s.unit.unitTitleEn;
  line = line.remove(modelMark).trimmed();
  QString letter = s.modelLetter;
  if (overrideLetter)
    letter = *overrideLetter;
  else if (isModelB && s.modelLetter == u"A")
    letter = QStringLiteral("B");
  if (letter != u"A" || overrideLetter) line += QStringLiteral(" (Model ") + letter + QStringLiteral(")");
  return line;
}

}  // namespace

ExamHeaderData assembleExamHeader(const EditableExamState &s, bool isModelB,
                                  const std::optional<QString> &overrideModelLetter) {
  QString grade = s.gradeHeaderEn.trimmed();
  if (grade.isEmpty()) grade = ComprehensiveCurriculumBank::getEnglishGradeHeader(s.unit.gradeId);
  QString term = s.termHeaderEn.trimmed();
  if (term.isEmpty()) term = defaultExamTerm();
  QString footer = s.footerMessage;
  footer.remove(QStringLiteral("✨"));
  const QString unit = unitLine(s, isModelB, overrideModelLetter);
  const QString time = s.timeAllowed.trimmed();

  ExamHeaderData header;
  header.teacherName = s.teacherName.trimmed();
  header.teacherPhone = s.teacherPhone.trimmed();
  header.schoolName = s.schoolName.trimmed();
  header.unitTitle = unit;
  header.gradeTermLine = grade + QStringLiteral(" • ") + term;
  header.gradeHeader = grade;
  header.timeAllowed = time.isEmpty() ? QStringLiteral("2 Hours") : time;
  header.totalMarks = s.totalMarks;
  header.studentNameLabel = QStringLiteral("Student Name");
  header.classLabel = QStringLiteral("Class");
  header.footerMessage = footer.trimmed();
  header.gradeEn = grade;
  header.unitEn = unit;
  header.termEn = term;
  header.visibility = s.visibility;
  return header;
}
