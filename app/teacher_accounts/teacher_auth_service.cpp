#include "teacher_accounts/teacher_auth_service.h"

Observable<std::optional<TeacherProfile>> &TeacherAuthService::currentProfileNotifier() {
  static Observable<std::optional<TeacherProfile>> current;
  return current;
}

void TeacherAuthService::resetForTesting() {
  currentProfileNotifier().set(std::nullopt);
  invalidateTeacherCache(QString());
  dropCustomPhotosCache();
  forgetStorageUnavailable();
}
