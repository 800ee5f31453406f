/*
 * Gives the declared log category its single definition, enabled from info level upwards.
 */
#include "classroom_prep_screens/classroom_prep_screens_log.h"

Q_LOGGING_CATEGORY(lcClassroomPrepScreens, "tarnavelo.classroom_prep_screens", QtInfoMsg)
