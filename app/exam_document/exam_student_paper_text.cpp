#include "exam_document/editable_exam_state.h"

QString EditableExamState::generateStudentPaperText() const { return {}; }

QString EditableExamState::getListeningMaterialText() const { return {}; }
