#include "students/students_log.h"

Q_LOGGING_CATEGORY(lcStudents, "tarnavelo.students", QtInfoMsg)
