#include "teacher_groups/student_portal_push_outcome.h"

QString StudentPortalPushOutcome::notice() const { return {}; }
