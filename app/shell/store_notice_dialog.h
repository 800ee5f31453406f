// Tells the user, once the window is up, what opening the local store found: a damaged file
// kept aside (and where), a store that cannot be written, a full disk. A dialog, not a snack
// bar: the next message must not push it away before it was read. Nothing when all is well.
#pragma once
#include <QCoroTask>

class QWidget;

QCoro::Task<> showStoreNotice(QWidget *window);
