#include "shell/notification_inbox_wiring.h"

#include <QCoreApplication>

#include "community/teacher_moderation_service.h"
#include "platform/detached_task.h"
#include "shell/services/in_app_notification_service.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {
bool isMutedType(const QString &type) {
  if (type == QLatin1String("like") || type == QLatin1String("profile_like"))
    return TeacherModerationService::muteLikeNotificationsNotifier().value();
  if (type == QLatin1String("comment")) return TeacherModerationService::muteCommentNotificationsNotifier().value();
  if (type == QLatin1String("testimonial")) return TeacherModerationService::muteTestimonialNotificationsNotifier().value();
  return false;
}

std::optional<QString> signedInTeacherUid() {
  if (!TeacherAuthService::currentUser()) return std::nullopt;
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile || profile->uid.isEmpty()) return std::nullopt;
  return profile->uid;
}
}  // namespace

QCoro::Task<> startNotificationInbox() {
  InboxHooks &hooks = InAppNotificationService::hooks();
  hooks.recipientUid = signedInTeacherUid;
  hooks.isMuted = isMutedType;
  hooks.isBlocked = [](const Json &actor) {
    return TeacherModerationService::isUserBlockedByMe(CommunityUserRef{json::string(actor, "name"), json::string(actor, "role"),
                                                                        json::string(actor, "uid"), json::string(actor, "deviceId"),
                                                                        json::string(actor, "key"), {}});
  };
  TeacherModerationService::onUserBlocked() = [](const BlockedUserEntry &entry) {
    InAppNotificationService::purgeBlockedUser(entry.blockedName, entry.blockedRole);
  };
  TeacherModerationService::onPostNotificationsCleanup() = [](const QString &postId) {
    InAppNotificationService::purgePostNotifications(postId);
  };
  static QMetaObject::Connection following;
  QObject::disconnect(following);
  following = TeacherAuthService::currentProfileNotifier().listen(
      QCoreApplication::instance(), [] { runDetached(InAppNotificationService::syncTeacherRealtimeListener()); });
  co_await InAppNotificationService::init();
}
