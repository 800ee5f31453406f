#include "teacher_groups/ledger_change_merge.h"

namespace ledger_change_merge {
TeacherGroup merge(const TeacherGroup &, const TeacherGroup &after, const TeacherGroup &) { return after; }
}
