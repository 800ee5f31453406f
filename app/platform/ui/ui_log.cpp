#include "platform/ui/ui_log.h"

Q_LOGGING_CATEGORY(lcPlatformUi, "tarnavelo.platform.ui", QtInfoMsg)
