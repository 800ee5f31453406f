#include "services/services_log.h"

Q_LOGGING_CATEGORY(lcServices, "tarnavelo.services", QtInfoMsg)
