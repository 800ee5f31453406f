// The group-level tools of the groups page: the actions row under the active group's card and
// the tools sheet its last button opens. Neither holds state: the row is rebuilt with the page,
// so what needs students follows the group at once; the sheet answers which tool was chosen and
// the page opens it after the sheet has closed.
#pragma once
#include <QCoroTask>
#include <functional>
#include <optional>

#include "teacher_groups/teacher_group.h"

class QWidget;

enum class GroupTool { certificates, studentCards, messageCentre, editGroup };

struct GroupActionsRowCallbacks {
  std::function<void()> addStudents;
  std::function<void()> addGrade;
  std::function<void()> pickRandomStudent;
  std::function<void()> moreTools;
};

namespace group_tools_menu {
// "إضافة طلاب", "رصد درجات" and "عشوائي" (these two only with students), then "أدوات".
QWidget *buildActionsRow(const TeacherGroup &group, const GroupActionsRowCallbacks &callbacks, QWidget *parent);
// The sheet titled "أدوات المجموعة: " and the group's name; the chosen tool, or nothing when the
// sheet is dismissed.
QCoro::Task<std::optional<GroupTool>> showToolsSheet(QWidget *context, TeacherGroup group);
}  // namespace group_tools_menu
