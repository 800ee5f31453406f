#include "studio/studio_log.h"

Q_LOGGING_CATEGORY(lcStudio, "tarnavelo.studio", QtInfoMsg)
