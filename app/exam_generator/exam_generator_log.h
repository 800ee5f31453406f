// The log category of the exam generator area, "tarnavelo.exam_generator": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.exam_generator.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcExamGenerator)
