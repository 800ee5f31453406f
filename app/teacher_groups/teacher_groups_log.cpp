#include "teacher_groups/teacher_groups_log.h"

Q_LOGGING_CATEGORY(lcTeacherGroups, "tarnavelo.teacher_groups", QtInfoMsg)
