// The log category of the platform core area, "tarnavelo.platform.core": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.platform.core.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatformCore)
