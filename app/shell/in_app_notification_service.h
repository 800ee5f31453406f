// The in-app notification inbox, kept in the preference "in_app_notifications_v1".
#pragma once
#include <QCoroTask>
#include <QList>

#include "platform/json.h"
#include "platform/ui/observable.h"

class InAppNotificationService {
 public:
  static Observable<int> &unreadCountNotifier();
  static const QList<Json> &notifications();
  static QCoro::Task<> init();
};
