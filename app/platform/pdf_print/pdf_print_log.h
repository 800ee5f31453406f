// The log category of the platform pdf print area, "tarnavelo.platform.pdf_print": failures at warning level, traces at
// debug level (off unless QT_LOGGING_RULES="tarnavelo.platform.pdf_print.debug=true" turns them on). See
// docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatformPdfPrint)
