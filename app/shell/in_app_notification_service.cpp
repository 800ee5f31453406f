#include "shell/in_app_notification_service.h"

#include "platform/log.h"
#include "platform/preferences.h"

namespace {
QList<Json> &inbox() {
  static QList<Json> items;
  return items;
}
}  // namespace

Observable<int> &InAppNotificationService::unreadCountNotifier() {
  static Observable<int> count{0};
  return count;
}

const QList<Json> &InAppNotificationService::notifications() { return inbox(); }

QCoro::Task<> InAppNotificationService::init() {
  static bool loaded = false;
  if (loaded) co_return;
  loaded = true;
  const QString stored = Preferences::getString(QStringLiteral("in_app_notifications_v1"), QString());
  if (stored.isEmpty()) co_return;
  auto parsed = json::parse(stored);
  if (!parsed || !parsed->is_array()) {
    logging::line(QStringLiteral("InAppNotificationService init error: the inbox is unreadable"));
    co_return;
  }
  int unread = 0;
  for (const Json &item : *parsed) {
    if (!item.is_object()) continue;
    inbox() << item;
    if (!json::boolean(item, "read")) ++unread;
  }
  unreadCountNotifier().set(unread);
}
