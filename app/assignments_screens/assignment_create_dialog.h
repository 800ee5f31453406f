// The dialog that chooses a new coded assignment: title, task type, grade and unit.
#pragma once
#include <QCoroTask>
#include <optional>

#include "assignments_screens/teacher_bank_and_assignments_page.h"

namespace assignment_create_dialog {
QString taskLabel(AssignmentTaskType type);
QCoro::Task<std::optional<AssignmentChoice>> ask(QWidget *context);
}  // namespace assignment_create_dialog
