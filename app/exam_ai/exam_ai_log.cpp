#include "exam_ai/exam_ai_log.h"

Q_LOGGING_CATEGORY(lcExamAi, "tarnavelo.exam_ai", QtInfoMsg)
