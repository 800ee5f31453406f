// The one place where a teacher edits a student of a group: name, the parent's WhatsApp number,
// the private note the portal shows, the monthly fee status; it also shows the student's portal
// code, copies it or the teacher's academy link, sends that link to the parent and deletes the
// student. Nothing changes before it closes with "حفظ" or "حذف الطالب".
#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "teacher_groups/teacher_group.h"

// What "حفظ" takes from the fields, already trimmed.
struct StudentEdit {
  QString name;
  QString parentPhone;
  QString teacherNote;
  QString feeStatus;
};

class StudentEditorDialog {
 public:
  // The changed group (the student saved or removed); none on cancel, for a position outside
  // the list, or when the context was closed meanwhile.
  static QCoro::Task<std::optional<TeacherGroup>> edit(QWidget *context, TeacherGroup group, int position,
                                                       QString teacherName);

  // The student at `position` with the edit; its short code is stored as shown, so a derived
  // code stays with the student from then on.
  static TeacherGroup withSavedStudent(const TeacherGroup &group, int position, const StudentEdit &edit);
  // The group without the student at `position` (its attendance, grades and points go with it).
  static TeacherGroup withoutStudent(const TeacherGroup &group, int position);
  // The message that sends the academy link to the parent.
  static QString linkMessage(const QString &teacherName, const QString &studentName, const QString &link,
                             const QString &code);
};
