// The push-notification facade. The desktop delivers no system notifications, so the delivery
// operations do nothing; what stays is the user's notification preferences.
#pragma once
#include <QCoroTask>
#include <QStringList>

class NotificationService {
 public:
  static QCoro::Task<> initialize();
  static QCoro::Task<> showTeacherActivityNotification();
  static QCoro::Task<> sendTestNotification();
  static QCoro::Task<> syncSubscriptions();

  static bool isEnabled();
  static bool isAllGrades();
  static QStringList getSelectedGrades();
  static QCoro::Task<> updatePreferences(bool allGrades, bool enabled, QStringList grades);
};
