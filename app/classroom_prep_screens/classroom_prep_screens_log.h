// The log category of the classroom prep screens area, "tarnavelo.classroom_prep_screens": failures at warning level,
// traces at debug level (off unless QT_LOGGING_RULES="tarnavelo.classroom_prep_screens.debug=true" turns them on). See
// docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcClassroomPrepScreens)
