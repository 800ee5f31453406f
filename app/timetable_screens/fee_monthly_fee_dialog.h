// The dialog in which the teacher types a group's monthly fee: prefilled with the fee in whole
// pounds; answers the typed text on "حفظ", nothing on "إلغاء" or when closed.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "teacher_groups/teacher_group.h"

class QWidget;

namespace fee_monthly_fee_dialog {
QCoro::Task<std::optional<QString>> ask(QWidget *context, TeacherGroup group);
}
