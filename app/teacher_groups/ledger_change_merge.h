// One writer's change of a group laid onto the group as another writer stored it meanwhile:
// what differs between `before` and `after` is the writer's change and wins; everything else
// keeps the stored value. Students are matched by id and merged field by field (class dates one
// by one); students the writer added are appended, students it removed are removed.
#pragma once
#include "teacher_groups/teacher_group.h"

namespace ledger_change_merge {
TeacherGroup merge(const TeacherGroup &before, const TeacherGroup &after, const TeacherGroup &stored);
}
