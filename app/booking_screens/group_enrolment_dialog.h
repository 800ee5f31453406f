// The choice of the teacher's group an approved student joins: one of the ledger's groups or a
// new one with its name.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "teacher_groups/teacher_group.h"

class QWidget;

struct GroupChoice {
  QString groupId;  // a group's id or "__new__"
  QString newGroupName;
};

namespace group_enrolment_dialog {
QCoro::Task<std::optional<GroupChoice>> ask(QWidget *parent, QList<TeacherGroup> groups, QString studentName,
                                            QString code, QString suggestedName);
}
