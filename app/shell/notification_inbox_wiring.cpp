#include "shell/notification_inbox_wiring.h"

#include <QCoreApplication>

#include "community/teacher_key.h"
#include "community/teacher_moderation_service.h"
#include "platform/core/detached_task.h"
#include "services/in_app_notification_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teachers_service.h"

namespace {
bool isMutedType(const QString &type) {
  if (type == QLatin1String("like") || type == QLatin1String("profile_like"))
    return TeacherModerationService::muteLikeNotificationsNotifier().value();
  if (type == QLatin1String("comment")) return TeacherModerationService::muteCommentNotificationsNotifier().value();
  if (type == QLatin1String("testimonial"))
    return TeacherModerationService::muteTestimonialNotificationsNotifier().value();
  return false;
}

std::optional<QString> signedInTeacherUid() {
  if (!TeacherAuthService::currentUser()) return std::nullopt;
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile || profile->uid.isEmpty()) return std::nullopt;
  return profile->uid;
}

QSet<QString> ownTeacherKeys() {
  QSet<QString> keys;
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile || !TeacherAuthService::currentUser()) return keys;
  for (const QString &name : {profile->claimedTeacherName, profile->displayName}) {
    const QString key = TeachersService::teacherKey(name);
    if (!name.trimmed().isEmpty() && !key.isEmpty()) keys.insert(key);
  }
  return keys;
}
}  // namespace

QCoro::Task<> startNotificationInbox() {
  InboxHooks &hooks = InAppNotificationService::hooks();
  hooks.recipientUid = signedInTeacherUid;
  hooks.isMuted = isMutedType;
  hooks.isBlocked = [](const Json &actor) {
    return TeacherModerationService::isUserBlockedByMe(CommunityUserRef{json::string(actor, "name"),
                                                                        json::string(actor, "role"),
                                                                        json::string(actor, "uid"),
                                                                        json::string(actor, "deviceId"),
                                                                        json::string(actor, "key"),
                                                                        {}});
  };
  hooks.blocksMe = [](const Json &teacher) {
    return TeacherModerationService::isMeBlockedByTeacherSync(
        json::string(teacher, "key"), json::string(teacher, "name"), json::string(teacher, "uid"));
  };
  hooks.ownTeacherKeys = ownTeacherKeys;
  hooks.teacherKey = community::normalizeTeacherKey;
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
