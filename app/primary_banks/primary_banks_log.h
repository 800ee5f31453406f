// The log category of the primary banks area, "tarnavelo.primary_banks": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.primary_banks.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPrimaryBanks)
