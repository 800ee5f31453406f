#include "academy/academy_log.h"

Q_LOGGING_CATEGORY(lcAcademy, "tarnavelo.academy", QtInfoMsg)
