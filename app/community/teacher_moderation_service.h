// Blocks in both directions and the user's mute switches for interaction notifications.
#pragma once
#include <QCoroTask>

#include "platform/ui/observable.h"

class TeacherModerationService {
 public:
  static Observable<bool> &muteLikeNotificationsNotifier();
  static Observable<bool> &muteCommentNotificationsNotifier();
  static Observable<bool> &muteTestimonialNotificationsNotifier();
  // Loads the cached switches once; the live block listeners follow the signed-in actor.
  static QCoro::Task<> init();
};
