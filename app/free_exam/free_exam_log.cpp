#include "free_exam/free_exam_log.h"

Q_LOGGING_CATEGORY(lcFreeExam, "tarnavelo.free_exam", QtInfoMsg)
