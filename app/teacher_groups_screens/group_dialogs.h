// The groups page's own dialogs: creating a group, editing or deleting one, and the
// confirmation of a deletion. They know only a group's three labels; the page builds and
// stores the group.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

struct GroupLabels {
  QString name;
  QString gradeLabel;
  QString scheduleLabel;
};

enum class GroupEditChoice { save, remove };

struct GroupEditOutcome {
  GroupEditChoice choice = GroupEditChoice::save;
  GroupLabels labels;  // trimmed, as typed when the dialog closed
};

namespace group_dialogs {
// The three labels of a new group, trimmed; nothing when cancelled. A blank name keeps the
// dialog open.
QCoro::Task<std::optional<GroupLabels>> askNewGroup(QWidget *context);
// Save with the edited labels, delete, or nothing when cancelled or closed.
QCoro::Task<std::optional<GroupEditOutcome>> askGroupEdit(QWidget *context, GroupLabels current);
// True only when the teacher confirms deleting the group and all of its students.
QCoro::Task<bool> confirmGroupDeletion(QWidget *context, QString groupName);
}  // namespace group_dialogs
