/*
 * Defines one Qt logging category whose debug messages are off by default.
 */
#include "teacher_profile/teacher_profile_log.h"

Q_LOGGING_CATEGORY(lcTeacherProfile, "tarnavelo.teacher_profile", QtInfoMsg)
