/*
 * Reads and writes three stored notification preferences, while the delivery operations complete
 * at once without doing anything. The getters read the store on each call and keep no copy here,
 * so a change made through updatePreferences is what the next getter reads.
 */
#include "services/notification_service.h"

#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "services/services_preference_keys.h"

QCoro::Task<> NotificationService::initialize() { co_return; }
QCoro::Task<> NotificationService::showTeacherActivityNotification() { co_return; }
QCoro::Task<> NotificationService::sendTestNotification() { co_return; }
QCoro::Task<> NotificationService::syncSubscriptions() { co_return; }

bool NotificationService::isEnabled() { return services_preferences::notificationsEnabled.get(); }

bool NotificationService::isAllGrades() { return services_preferences::notificationsAllGrades.get(); }

QStringList NotificationService::getSelectedGrades() {
  // A damaged list is kept aside and its texts still count, before the next change writes over it.
  return preference_aside::readTextList({services_preferences::notificationGrades.storedKey(),
                                         QStringLiteral("NotificationService"),
                                         preference_aside::noticeAbout(QStringLiteral(u"صفوف الإشعارات"))});
}

// All three values are set before the sync is awaited, so the sync would run against the new
// choice. The list is taken by value, which gives the coroutine its own copy.
QCoro::Task<> NotificationService::updatePreferences(bool allGrades, bool enabled, QStringList grades) {
  services_preferences::notificationsEnabled.set(enabled);
  services_preferences::notificationsAllGrades.set(allGrades);
  services_preferences::notificationGrades.set(grades);
  co_await syncSubscriptions();
}
