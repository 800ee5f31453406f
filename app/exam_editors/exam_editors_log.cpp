#include "exam_editors/exam_editors_log.h"

Q_LOGGING_CATEGORY(lcExamEditors, "tarnavelo.exam_editors", QtInfoMsg)
