#include "curriculum_units/curriculum_units_log.h"

Q_LOGGING_CATEGORY(lcCurriculumUnits, "tarnavelo.curriculum_units", QtInfoMsg)
