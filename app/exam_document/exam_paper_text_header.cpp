#include "exam_document/exam_paper_text_header.h"

#include "exam_document/editable_exam_state.h"

namespace paper_text {

namespace {

void addFact(QStringList &facts, bool shown, const QString &label, const QString &value) {
  const QString trimmed = value.trimmed();
  if (shown && !trimmed.isEmpty()) facts << label + trimmed;
}

}  // namespace

QStringList headerFacts(const EditableExamState &s) {
  QStringList facts;
  addFact(facts, s.visibility.showGrade, QStringLiteral("Grade: "), s.gradeHeaderEn);
  addFact(facts, s.visibility.showUnit, QStringLiteral("Unit: "), s.unitTitle);
  addFact(facts, s.visibility.showTerm, QStringLiteral("Term: "), s.termHeaderEn);
  addFact(facts, s.visibility.showTeacher, QStringLiteral("Teacher: "), s.teacherName);
  if (s.visibility.showMarks) facts << QStringLiteral("Marks: ") + QString::number(s.totalMarks);
  return facts;
}

void writeStudentHeader(const EditableExamState &s, TextLines &out) {
  const QStringList facts = headerFacts(s);
  if (!facts.isEmpty()) out.line(facts.join(QStringLiteral("  |  ")));
  const QString school = s.schoolName.trimmed();
  if (s.visibility.showSchoolName && !school.isEmpty()) out.line(QStringLiteral("School: ") + school);
  out.line(s.studentNameLabel + QStringLiteral(": ") + dots(39) + u' ' + s.classLabel + QStringLiteral(": ") +
           dots(11));
  out.line(separator());
  out.blank();
}

void writeStudentFooter(const EditableExamState &s, TextLines &out) {
  const QString name = s.teacherName.trimmed();
  const QString phone = s.teacherPhone.trimmed();
  const QString message = s.footerMessage.trimmed();
  const bool withName = s.visibility.showTeacherInFooter && !name.isEmpty();
  const bool withPhone = s.visibility.showPhoneInFooter && !phone.isEmpty();
  const bool withMessage = s.visibility.showFooterMessage && !message.isEmpty();
  if (!withName && !withPhone && !withMessage) return;

  out.blank();
  out.line(separator());
  if (withMessage) out.line(message);
  if (withName && withPhone)
    out.line(QStringLiteral("Teacher: ") + name + QStringLiteral("          |          Tel: ") + phone);
  else if (withName)
    out.line(QStringLiteral("Teacher: ") + name);
  else if (withPhone)
    out.line(QStringLiteral("Tel: ") + phone);
}

}  // namespace paper_text
