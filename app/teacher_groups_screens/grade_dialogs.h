// Grades are recorded for a whole group at once (a title, one maximum, a score per student) and
// read back per student in a history sheet with the student's average.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "teacher_groups/teacher_group.h"

class AddGradeDialog {
 public:
  // The group with one new entry for every student that got a readable score (unchanged
  // students too when none did); none on cancel or for a group without students.
  static QCoro::Task<std::optional<TeacherGroup>> open(QWidget *context, TeacherGroup group);

  // A score or maximum as the dialog's fields take it ("8.5", "٨", "1,500"): none for an empty
  // text and for anything the fields refuse (negative, not a number, past 10,000).
  static std::optional<double> readNumber(const QString &text);
  // The save step: `scoreTexts` holds one text per student in stored order. The maximum falls
  // back to 10 and the title to "تقييم"; every new entry carries `dateIso`.
  static TeacherGroup withRecordedGrades(const TeacherGroup &group, const QString &titleText, const QString &maxText,
                                         const QStringList &scoreTexts, const QString &dateIso);
};

class StudentGradesHistorySheet {
 public:
  // Shows the student's grades newest first. A student without grades is offered the group's
  // grade dialog; the group it gives back is the result (none otherwise).
  static QCoro::Task<std::optional<TeacherGroup>> show(QWidget *context, TeacherGroup group, GroupStudent student);

  // An entry's badge: "8.5 / 10 (85%)".
  static QString badgeText(const StudentGradeEntry &entry);
  // The date line: the first ten characters of dateIso (the whole text when shorter).
  static QString dateText(const StudentGradeEntry &entry);
};
