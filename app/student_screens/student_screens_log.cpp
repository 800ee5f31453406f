/*
 * Defines the area's log category, with info as its default threshold.
 */
#include "student_screens/student_screens_log.h"

Q_LOGGING_CATEGORY(lcStudentScreens, "tarnavelo.student_screens", QtInfoMsg)
