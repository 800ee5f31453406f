// The row of group chips at the top of the groups page: one chip per group in the ledger's
// order ("name (students)"), the active one highlighted with a dot, then "مجموعة جديدة".
#pragma once
#include <QList>
#include <functional>

#include "teacher_groups/teacher_group.h"

class QWidget;

namespace group_ribbon {
QWidget *build(const QList<TeacherGroup> &groups, int activeIndex, const std::function<void(int)> &onSelect,
               const std::function<void()> &onCreate, QWidget *parent);
// "ثالثة إعدادي أ (12)".
QString chipText(const TeacherGroup &group);
}  // namespace group_ribbon
