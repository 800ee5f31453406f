// The log category of the teacher profile screens area, "tarnavelo.teacher_profile_screens": failures at warning level,
// traces at debug level (off unless QT_LOGGING_RULES="tarnavelo.teacher_profile_screens.debug=true" turns them on). See
// docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTeacherProfileScreens)
