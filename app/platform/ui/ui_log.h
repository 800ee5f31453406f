// The log category of the platform ui area, "tarnavelo.platform.ui": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.platform.ui.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatformUi)
