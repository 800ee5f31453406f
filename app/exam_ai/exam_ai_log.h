// The log category of the exam ai area, "tarnavelo.exam_ai": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.exam_ai.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcExamAi)
