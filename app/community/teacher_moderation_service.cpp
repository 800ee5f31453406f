#include "community/teacher_moderation_service.h"

#include "platform/preferences.h"

Observable<bool> &TeacherModerationService::muteLikeNotificationsNotifier() {
  static Observable<bool> v{false};
  return v;
}
Observable<bool> &TeacherModerationService::muteCommentNotificationsNotifier() {
  static Observable<bool> v{false};
  return v;
}
Observable<bool> &TeacherModerationService::muteTestimonialNotificationsNotifier() {
  static Observable<bool> v{false};
  return v;
}

QCoro::Task<> TeacherModerationService::init() {
  static bool loaded = false;
  if (loaded) co_return;
  loaded = true;
  muteLikeNotificationsNotifier().set(Preferences::getBool(QStringLiteral("mute_like_notifications"), false));
  muteCommentNotificationsNotifier().set(Preferences::getBool(QStringLiteral("mute_comment_notifications"), false));
  muteTestimonialNotificationsNotifier().set(Preferences::getBool(QStringLiteral("mute_testimonial_notifications"), false));
}
