// The log category of the curriculum area, "tarnavelo.curriculum": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.curriculum.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCurriculum)
