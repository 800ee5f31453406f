// The log category of the online exams area, "tarnavelo.online_exams": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.online_exams.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOnlineExams)
