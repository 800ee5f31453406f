#include "classroom_prep/classroom_prep_log.h"

Q_LOGGING_CATEGORY(lcClassroomPrep, "tarnavelo.classroom_prep", QtInfoMsg)
