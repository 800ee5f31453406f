// The log category of the exam editors area, "tarnavelo.exam_editors": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.exam_editors.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcExamEditors)
