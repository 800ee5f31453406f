// The parent follow-up messages a teacher sends about one student: six ready-made bodies under
// a common heading (subject, teacher, student, group) and the teacher's optional note, filled
// from the student's figures in the groups ledger.
#pragma once
#include <QList>
#include <QString>

#include "teacher_groups/teacher_group.h"

enum class CommunicationTemplateKind {
  absenceToday,
  homeworkFollowUp,
  assessmentResult,
  excellencePraise,
  fullSummary,
  generalNote
};

namespace parent_message_template {
// Every kind, in the order of the template chips.
QList<CommunicationTemplateKind> kinds();
QString chipLabel(CommunicationTemplateKind kind);
}  // namespace parent_message_template

class TeacherMessageComposer {
 public:
  // The whole message, its lines joined by line feeds, without a trailing one.
  static QString build(CommunicationTemplateKind kind, const TeacherGroup &group, const GroupStudent &student,
                       const QString &teacherName, const QString &note);
};

namespace parent_message_template {
// The group's students, in group order, whose mark for the day ("2026-03-07") is exactly
// "absent".
QList<GroupStudent> absentOn(const TeacherGroup &group, const QString &dateKey);
}  // namespace parent_message_template
