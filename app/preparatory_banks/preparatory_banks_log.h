// The log category of the preparatory banks area, "tarnavelo.preparatory_banks": failures at warning level, traces at
// debug level (off unless QT_LOGGING_RULES="tarnavelo.preparatory_banks.debug=true" turns them on). See
// docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPreparatoryBanks)
