// The log category of the students area, "tarnavelo.students": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.students.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStudents)
