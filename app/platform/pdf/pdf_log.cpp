#include "platform/pdf/pdf_log.h"

Q_LOGGING_CATEGORY(lcPlatformPdf, "tarnavelo.platform.pdf", QtInfoMsg)
