// The log category of the curriculum units area, "tarnavelo.curriculum_units": failures at warning level, traces at
// debug level (off unless QT_LOGGING_RULES="tarnavelo.curriculum_units.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCurriculumUnits)
