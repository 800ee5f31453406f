#include "exam_document/editable_exam_state.h"

QString EditableExamState::generateModelAnswerText() const { return {}; }
