// The log category of the worksheets area, "tarnavelo.worksheets": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.worksheets.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWorksheets)
