// Who the user is: "teacher" or "student" (there is no other role), and whether the first-run
// role and grade choice is done. The observable values change first; the preference store
// follows, so a failed write loses only the persistence.
#pragma once
#include <QCoroTask>
#include <QString>

#include "platform/core/observable.h"

class UserRoleService {
 public:
  static Observable<QString> &currentRoleNotifier();
  static Observable<bool> &onboardingCompletedNotifier();

  static QCoro::Task<> init();
  static QCoro::Task<> setRole(const QString &role);
  static QCoro::Task<> completeOnboarding(const QString &role);
  static QCoro::Task<> resetOnboarding();

  static bool isStudent();
  static bool isTeacher();
  // Icon names of the shared icon font: "badge" for teachers, "school" otherwise.
  static QString getRoleIcon(const QString &role);
  static QString getRoleTitle(const QString &role);

  static void resetForTesting();
};
