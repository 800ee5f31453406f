#include "services_ui/services_ui_log.h"

Q_LOGGING_CATEGORY(lcServicesUi, "tarnavelo.services_ui", QtInfoMsg)
