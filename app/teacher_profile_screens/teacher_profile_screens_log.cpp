/*
 * Defines the area's log category, with info as its lowest default level.
 */
#include "teacher_profile_screens/teacher_profile_screens_log.h"

Q_LOGGING_CATEGORY(lcTeacherProfileScreens, "tarnavelo.teacher_profile_screens", QtInfoMsg)
