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

  static bool isEnabled();                 // "notifications_enabled", true when unset
  static bool isAllGrades();               // "notifications_all_grades", true when unset
  static QStringList getSelectedGrades();  // "notifications_selected_grades"
  static QCoro::Task<> updatePreferences(bool allGrades, bool enabled, QStringList grades);
};
