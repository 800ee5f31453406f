#include "online_exams/online_exams_log.h"

Q_LOGGING_CATEGORY(lcOnlineExams, "tarnavelo.online_exams", QtInfoMsg)
