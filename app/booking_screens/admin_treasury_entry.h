// The way into the platform's treasury, from the teacher's requests page: an administrator (as
// the store's grants say) passes the second code, when one is set, and the treasury opens as a
// full page.
#pragma once
#include <QCoroTask>

class QWidget;

namespace admin_treasury_entry {
// The second code, then the treasury; returns once the treasury has closed again. False when
// it did not open (the settings could not be read, or the code was not given). The caller has
// found the signed-in account to be an administrator.
QCoro::Task<bool> openAfterSecondCode(QWidget *host);
}  // namespace admin_treasury_entry
