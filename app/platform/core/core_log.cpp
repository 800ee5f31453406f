#include "platform/core/core_log.h"

Q_LOGGING_CATEGORY(lcPlatformCore, "tarnavelo.platform.core", QtInfoMsg)
