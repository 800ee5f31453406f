// The log category of the desktop runner, "tarnavelo.runner": how a run starts and ends (a
// second start handed over, a quit asked for by the session) at info level, failures at
// warning level. See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRunner)
