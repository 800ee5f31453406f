// The push of the students' portal summaries that every save of the ledger starts. Pushes run
// one at a time; a push a save started is dropped when a later save asked for a newer one before
// its turn came, so the summaries of an older ledger never land after those of a newer one.
#pragma once
#include <QList>

#include "teacher_groups/teacher_group.h"

namespace student_portal_push {
void startAfterSave(QList<TeacherGroup> groups);
void resetForTesting();
}  // namespace student_portal_push
