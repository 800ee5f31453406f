#include "timetable/timetable_log.h"

Q_LOGGING_CATEGORY(lcTimetable, "tarnavelo.timetable", QtInfoMsg)
