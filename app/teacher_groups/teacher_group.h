// One private-lesson group of a teacher: its labels, the lesson it is on, its monthly fee and
// its students in the order the teacher added them. A value like its students.
#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "platform/core/json.h"
#include "teacher_groups/group_student.h"

// The fields copyWith may replace; an empty optional keeps the record's value. The id never
// changes.
struct TeacherGroupChanges {
  std::optional<QString> name;
  std::optional<QString> gradeLabel;
  std::optional<QString> scheduleLabel;
  std::optional<QString> gradeId;
  std::optional<int> currentUnitNumber;
  std::optional<int> currentLessonNumber;
  std::optional<double> monthlyFee;
  std::optional<QList<GroupStudent>> students;
};

struct TeacherGroup {
  QString id;  // "grp_" and the creation time in milliseconds
  QString name = QStringLiteral(u"مجموعة");
  QString gradeLabel;
  QString scheduleLabel;
  QString gradeId;
  int currentUnitNumber = 1;
  int currentLessonNumber = 1;
  double monthlyFee = 200;
  QList<GroupStudent> students;

  // Tolerant reading (see StudentGradeEntry). Throws LedgerFormatError when a number or the
  // student list holds another kind of value; a student that cannot be read throws too (the
  // store reads students one by one to keep the others).
  static TeacherGroup fromJson(const Json &map);
  Json toJson() const;

  TeacherGroup copyWith(const TeacherGroupChanges &changes) const;

  // The trimmed gradeId, else the grade inferred from the grade label and the name.
  QString effectiveGradeId() const;
  // The first grade whose phrases the lower-cased text contains; "prep3" when none.
  static QString inferGradeIdFromText(const QString &text);
  // True when the schedule label names the date's weekday (in Arabic, alef forms folded).
  bool matchesWeekday(const QDate &date) const;

  // The position of the student with this id in the list; none when absent.
  std::optional<int> indexOfStudent(const QString &studentId) const;

  bool operator==(const TeacherGroup &) const = default;
};
