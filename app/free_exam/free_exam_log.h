// The log category of the free exam area, "tarnavelo.free_exam": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.free_exam.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFreeExam)
