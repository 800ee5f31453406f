// The log category of the ai teacher area, "tarnavelo.ai_teacher": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.ai_teacher.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAiTeacher)
