#include "platform/pdf_print/pdf_print_log.h"

Q_LOGGING_CATEGORY(lcPlatformPdfPrint, "tarnavelo.platform.pdf_print", QtInfoMsg)
