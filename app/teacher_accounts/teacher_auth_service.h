// The signed-in teacher. init subscribes to the account state and returns at once; the
// profile arrives in currentProfileNotifier when a teacher account signs in.
#pragma once
#include <optional>

#include "platform/ui/observable.h"
#include "teacher_accounts/teacher_profile.h"

class TeacherAuthService {
 public:
  static Observable<std::optional<TeacherProfile>> &currentProfileNotifier();
  static void init();
  static void resetForTesting();
};
