// The log category of the secondary banks area, "tarnavelo.secondary_banks": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.secondary_banks.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSecondaryBanks)
