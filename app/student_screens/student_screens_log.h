// The log category of the student screens area, "tarnavelo.student_screens": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.student_screens.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStudentScreens)
