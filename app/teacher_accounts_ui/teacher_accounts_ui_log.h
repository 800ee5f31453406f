// The log category of the teacher accounts ui area, "tarnavelo.teacher_accounts_ui": failures at warning level, traces
// at debug level (off unless QT_LOGGING_RULES="tarnavelo.teacher_accounts_ui.debug=true" turns them on). See
// docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTeacherAccountsUi)
