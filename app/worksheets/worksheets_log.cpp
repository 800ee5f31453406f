#include "worksheets/worksheets_log.h"

Q_LOGGING_CATEGORY(lcWorksheets, "tarnavelo.worksheets", QtInfoMsg)
