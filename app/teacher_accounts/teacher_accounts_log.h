// The log category of the teacher accounts area, "tarnavelo.teacher_accounts": failures at warning level, traces at
// debug level (off unless QT_LOGGING_RULES="tarnavelo.teacher_accounts.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTeacherAccounts)
