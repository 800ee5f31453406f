#include "exam_generator/exam_generator_log.h"

Q_LOGGING_CATEGORY(lcExamGenerator, "tarnavelo.exam_generator", QtInfoMsg)
