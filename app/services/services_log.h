// The log category of the services area, "tarnavelo.services": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.services.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcServices)
