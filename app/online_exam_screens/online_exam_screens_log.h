// The log category of the online exam screens area, "tarnavelo.online_exam_screens": failures at warning level, traces
// at debug level (off unless QT_LOGGING_RULES="tarnavelo.online_exam_screens.debug=true" turns them on). See
// docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOnlineExamScreens)
