// The log category of the services ui area, "tarnavelo.services_ui": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.services_ui.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcServicesUi)
