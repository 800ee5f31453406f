// The teacher's booking switch with what the booking page shows of the teacher: the page's
// link name, the teaching mode and the two prices as the teacher writes them. The schedules are
// the profile's centre schedules.
#pragma once
#include <QCoroTask>

class QWidget;

namespace booking_settings_dialog {
// Opens the dialog for the signed-in teacher and saves what it confirms; true when saved.
QCoro::Task<bool> edit(QWidget *parent);
}  // namespace booking_settings_dialog
