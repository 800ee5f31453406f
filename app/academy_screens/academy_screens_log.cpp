#include "academy_screens/academy_screens_log.h"

Q_LOGGING_CATEGORY(lcAcademyScreens, "tarnavelo.academy_screens", QtInfoMsg)
