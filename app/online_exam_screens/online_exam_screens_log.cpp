/*
 * Defines the screens' log category, which starts at info level.
 */
#include "online_exam_screens/online_exam_screens_log.h"

Q_LOGGING_CATEGORY(lcOnlineExamScreens, "tarnavelo.online_exam_screens", QtInfoMsg)
