/*
 * Defines the category declared in the header; QtInfoMsg is its lowest level enabled by default.
 */
#include "ai_teacher/ai_teacher_log.h"

Q_LOGGING_CATEGORY(lcAiTeacher, "tarnavelo.ai_teacher", QtInfoMsg)
