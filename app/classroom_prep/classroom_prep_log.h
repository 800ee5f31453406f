// The log category of the classroom prep area, "tarnavelo.classroom_prep": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.classroom_prep.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcClassroomPrep)
