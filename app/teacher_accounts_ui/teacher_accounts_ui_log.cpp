/*
 * Defines the category with info as its default threshold, silencing debug traces.
 */
#include "teacher_accounts_ui/teacher_accounts_ui_log.h"

Q_LOGGING_CATEGORY(lcTeacherAccountsUi, "tarnavelo.teacher_accounts_ui", QtInfoMsg)
