#include "assignments/assignments_log.h"

Q_LOGGING_CATEGORY(lcAssignments, "tarnavelo.assignments", QtInfoMsg)
