// The parent's A4 report of one student: a title band, the summary figures, and the student's
// whole grade record as a table that flows over as many pages as it needs, with a running header
// from the second page on and a signature footer on every page.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include "teacher_groups/teacher_group.h"

class ParentReportPdfBuilder {
 public:
  static QCoro::Task<QByteArray> buildPdfBytes(TeacherGroup group, GroupStudent student, QString teacherName);
  // "Parent_Report_" followed by the student's name and ".pdf".
  static QString fileName(const GroupStudent &student);
};
