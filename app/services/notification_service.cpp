#include "services/notification_service.h"

#include "services/services_preference_keys.h"

QCoro::Task<> NotificationService::initialize() { co_return; }
QCoro::Task<> NotificationService::showTeacherActivityNotification() { co_return; }
QCoro::Task<> NotificationService::sendTestNotification() { co_return; }
QCoro::Task<> NotificationService::syncSubscriptions() { co_return; }

bool NotificationService::isEnabled() { return services_preferences::notificationsEnabled.get(); }

bool NotificationService::isAllGrades() { return services_preferences::notificationsAllGrades.get(); }

QStringList NotificationService::getSelectedGrades() { return services_preferences::notificationGrades.get(); }

QCoro::Task<> NotificationService::updatePreferences(bool allGrades, bool enabled, QStringList grades) {
  services_preferences::notificationsEnabled.set(enabled);
  services_preferences::notificationsAllGrades.set(allGrades);
  services_preferences::notificationGrades.set(grades);
  co_await syncSubscriptions();
}
