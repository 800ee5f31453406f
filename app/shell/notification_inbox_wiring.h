// Ties the notification inbox to the signed-in teacher and the user's mute switches, then
// loads it. Started by the start-up sequence without waiting.
#pragma once
#include <QCoroTask>

QCoro::Task<> startNotificationInbox();
