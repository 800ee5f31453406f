#include "curriculum/curriculum_log.h"

Q_LOGGING_CATEGORY(lcCurriculum, "tarnavelo.curriculum", QtInfoMsg)
