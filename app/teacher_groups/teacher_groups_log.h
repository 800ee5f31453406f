// The log category of the teacher groups area, "tarnavelo.teacher_groups": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.teacher_groups.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTeacherGroups)
