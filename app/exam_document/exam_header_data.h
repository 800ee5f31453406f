// Header and footer values of the exam paper, already trimmed by the assembly.
#pragma once
#include <QString>
#include <QtGlobal>

// The term printed when the teacher leaves it blank.
QString defaultExamTerm();

// Which parts of the header and footer are printed. The teacher's switches live in this one
// record from the generator page to the printed document, each layer copying it whole.
struct ExamHeaderVisibility {
  bool showGrade = true;
  bool showUnit = true;
  bool showTerm = true;
  bool showTeacher = true;
  bool showMarks = true;
  bool showSchoolName = false;
  bool showFooterMessage = false;
  bool showTeacherInFooter = true;
  bool showPhoneInFooter = true;

  // Every part switched off.
  static ExamHeaderVisibility none() { return {false, false, false, false, false, false, false, false, false}; }
  bool operator==(const ExamHeaderVisibility &) const = default;
};

struct ExamHeaderData {
  QString teacherName;
  QString teacherPhone;
  QString schoolName;
  QString unitTitle;
  QString gradeTermLine;
  QString gradeHeader;
  QString timeAllowed;
  qint64 totalMarks = 0;
  QString studentNameLabel;
  QString classLabel;
  QString footerMessage;
  QString gradeEn;
  QString unitEn;
  QString termEn;
  // A document built by hand prints no optional part until it says so.
  ExamHeaderVisibility visibility = ExamHeaderVisibility::none();

  // The lines printed in English-only header areas, each with its fallback.
  QString effectiveGradeEn() const;
  QString effectiveUnitEn() const;
  QString effectiveTermEn() const;
};
