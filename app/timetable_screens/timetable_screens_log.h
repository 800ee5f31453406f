// The log category of the timetable screens area, "tarnavelo.timetable_screens": failures at warning level, traces at
// debug level (off unless QT_LOGGING_RULES="tarnavelo.timetable_screens.debug=true" turns them on). See
// docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTimetableScreens)
