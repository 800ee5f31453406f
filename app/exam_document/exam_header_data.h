// Header and footer values of the exam paper, already trimmed by the assembly.
#pragma once
#include <QString>
#include <QtGlobal>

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
  bool showGrade = false;
  bool showUnit = false;
  bool showTerm = false;
  bool showTeacher = false;
  bool showMarks = false;
  bool showSchoolName = false;
  bool showFooterMessage = false;
  bool showTeacherInFooter = false;
  bool showPhoneInFooter = false;

  // The lines printed in English-only header areas, each with its fallback.
  QString effectiveGradeEn() const;
  QString effectiveUnitEn() const;
  QString effectiveTermEn() const;
};
