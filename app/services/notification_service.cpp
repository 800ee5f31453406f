#include "services/notification_service.h"

#include "platform/core/preferences.h"

QCoro::Task<> NotificationService::initialize() { co_return; }
QCoro::Task<> NotificationService::showTeacherActivityNotification() { co_return; }
QCoro::Task<> NotificationService::sendTestNotification() { co_return; }
QCoro::Task<> NotificationService::syncSubscriptions() { co_return; }

bool NotificationService::isEnabled() { return Preferences::getBool(QStringLiteral("notifications_enabled"), true); }

bool NotificationService::isAllGrades() {
  return Preferences::getBool(QStringLiteral("notifications_all_grades"), true);
}

QStringList NotificationService::getSelectedGrades() {
  return Preferences::getStringList(QStringLiteral("notifications_selected_grades")).value_or(QStringList{});
}

QCoro::Task<> NotificationService::updatePreferences(bool allGrades, bool enabled, QStringList grades) {
  Preferences::setBool(QStringLiteral("notifications_enabled"), enabled);
  Preferences::setBool(QStringLiteral("notifications_all_grades"), allGrades);
  Preferences::setStringList(QStringLiteral("notifications_selected_grades"), grades);
  co_await syncSubscriptions();
}
