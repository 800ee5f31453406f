#include "timetable_screens/timetable_screens_log.h"

Q_LOGGING_CATEGORY(lcTimetableScreens, "tarnavelo.timetable_screens", QtInfoMsg)
