// Students join a group in bulk: one student per line, optionally with the parent's number after
// a separator or after a space, all appended at the end of the group.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "teacher_groups/teacher_group.h"

struct ParsedStudentLine {
  QString name;
  QString phone;  // empty when the line carries none

  bool operator==(const ParsedStudentLine &) const = default;
};

class BulkAddStudentsDialog {
 public:
  // The group with the new students appended; none on cancel or when no line names anyone.
  static QCoro::Task<std::optional<TeacherGroup>> open(QWidget *context, TeacherGroup group);

  // One line as a name and a phone. Never fails: an unreadable line is a name alone, a blank
  // one gives an empty name.
  static ParsedStudentLine parseStudentLine(const QString &line);
  // The sentence that refuses the first line whose name is longer than a name may be; empty when
  // every name fits.
  static QString refusal(const QString &text);
  // Every line of the text with a name, in order.
  static QList<ParsedStudentLine> parseLines(const QString &text);
  // The group with one new student per line at its end; the ids share the time `nowMs` and
  // count the lines from 0.
  static TeacherGroup withNewStudents(const TeacherGroup &group, const QList<ParsedStudentLine> &lines, qint64 nowMs);
};
