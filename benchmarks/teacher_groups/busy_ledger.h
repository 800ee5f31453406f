// A busy teacher's ledger for the groups benchmarks: groups of students, each student with a
// mark on every class date (two a week from January) and a run of quiz grades.
#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include "teacher_groups/teacher_group.h"

struct BusyLedgerSize {
  int groups = 40;
  int students = 40;  // in each group
  int dates = 120;
  int grades = 20;
};

inline QList<TeacherGroup> busyLedger(const BusyLedgerSize &size) {
  const char *marks[] = {"present", "present", "late", "absent"};
  QList<QString> dateKeys;
  for (int d = 0; d < size.dates; ++d) dateKeys << QDate(2026, 1, 1).addDays(d * 2).toString(Qt::ISODate);
  QList<TeacherGroup> groups;
  for (int g = 0; g < size.groups; ++g) {
    TeacherGroup group;
    group.id = QStringLiteral("grp_%1").arg(g);
    group.name = QStringLiteral(u"مجموعة %1").arg(g);
    group.scheduleLabel = QStringLiteral(u"السبت والثلاثاء");
    for (int s = 0; s < size.students; ++s) {
      GroupStudent student;
      student.id = QStringLiteral("st_%1_%2").arg(g).arg(s);
      student.name = QStringLiteral("Student %1 %2").arg(g).arg(s);
      student.parentPhone = QStringLiteral("0101234%1").arg(s % 10000, 4, 10, QLatin1Char('0'));
      for (int d = 0; d < size.dates; ++d)
        student.attendanceByDate.insert(dateKeys.at(d), QString::fromLatin1(marks[(g + s + d) % 4]));
      for (int q = 0; q < size.grades; ++q)
        student.grades.append(
            {QStringLiteral("Quiz %1").arg(q), double((s + q) % 11), 10, QStringLiteral("2026-03-01T10:00:00.000")});
      group.students.append(student);
    }
    groups.append(group);
  }
  return groups;
}
