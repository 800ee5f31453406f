/*
 * Defines the category once, with info as its lowest enabled level.
 */
#include "teacher_accounts/teacher_accounts_log.h"

Q_LOGGING_CATEGORY(lcTeacherAccounts, "tarnavelo.teacher_accounts", QtInfoMsg)
