#include "services/notification_service.h"

#include "platform/core/preference_aside.h"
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
  // A damaged list is kept aside and its texts still count, before the next change writes over it.
  return preference_aside::readTextList({QStringLiteral("notifications_selected_grades"),
                                         QStringLiteral("NotificationService"),
                                         preference_aside::noticeAbout(QStringLiteral(u"صفوف الإشعارات"))});
}

QCoro::Task<> NotificationService::updatePreferences(bool allGrades, bool enabled, QStringList grades) {
  Preferences::setBool(QStringLiteral("notifications_enabled"), enabled);
  Preferences::setBool(QStringLiteral("notifications_all_grades"), allGrades);
  Preferences::setStringList(QStringLiteral("notifications_selected_grades"), grades);
  co_await syncSubscriptions();
}
