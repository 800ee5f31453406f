// Who the user is, a teacher or a student (there is no other role; see user_role.h for its stored
// form), and whether the first-run role and grade choice is done. The observable values change
// first; the preference store follows, so a failed write loses only the persistence.
#pragma once
#include <QCoroTask>
#include <QString>

#include "platform/core/observable.h"
#include "services/user_role.h"

class UserRoleService {
 public:
  static Observable<UserRole> &currentRoleNotifier();
  static Observable<bool> &onboardingCompletedNotifier();

  static QCoro::Task<> init();
  static QCoro::Task<> setRole(UserRole role);
  static QCoro::Task<> completeOnboarding(UserRole role);
  static QCoro::Task<> resetOnboarding();

  static bool isStudent();
  static bool isTeacher();
  // Icon names of the shared icon font: "badge" for teachers, "school" otherwise.
  static QString getRoleIcon(UserRole role);
  static QString getRoleTitle(UserRole role);

  static void resetForTesting();
};
