// The administrator's second step before the treasury opens: the PIN dialog. A wrong entry
// shows "الرمز غير صحيح" and slows the next try down; the dialog stays open for another.
#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

namespace admin_pin_dialog {
// True when the entry matched the stored value (its hash, or an older plain text).
QCoro::Task<bool> ask(QWidget *parent, QString expected);
}  // namespace admin_pin_dialog
