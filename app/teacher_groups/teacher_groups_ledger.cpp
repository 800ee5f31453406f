#include "teacher_groups/teacher_groups_ledger.h"

QString TeacherGroupsLedger::keptAsideNotice() const { return {}; }
