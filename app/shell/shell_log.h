// The log category of the shell area, "tarnavelo.shell": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.shell.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcShell)
