/*
 * Holds the user's role and onboarding state twice: in process-wide notifiers for the running app,
 * and in preferences that init() reads back. The calls that change them set the notifiers first,
 * then the preferences, then flush. A failed flush is only logged, so the running app goes on with
 * the new choice even when it was not written. None of the coroutines awaits anything, so their
 * work is done by the time they return.
 */
#include "services/user_role_service.h"

#include "services/services_log.h"
#include "platform/core/preferences.h"
#include "services/services_preference_keys.h"

namespace {

// Writes reach the store on the next flush; awaiting one makes "the write is done" true for
// the callers that wait.
bool persist() { return Preferences::flush(); }
}  // namespace

Observable<UserRole> &UserRoleService::currentRoleNotifier() {
  // Reads as the student until init() or a role change sets it, so init() has to run before the
  // stored role counts.
  static Observable<UserRole> role{UserRole::student};
  return role;
}

Observable<bool> &UserRoleService::onboardingCompletedNotifier() {
  static Observable<bool> done{false};
  return done;
}

QCoro::Task<> UserRoleService::init() {
  const QString stored = services_preferences::role.get();
  // Set before the role, so whoever reacts to the role change finds the stored onboarding answer
  // already in place.
  onboardingCompletedNotifier().set(services_preferences::completedOnboarding.get());
  const UserRole role = user_role::fromStored(stored);
  currentRoleNotifier().set(role);
  // Earlier versions had a parent role; parents now use the student side.
  if (user_role::isRetired(stored)) {
    // The notifier already says student, as fromStored() reads the retired word that way; only the
    // stored word is rewritten, and once that is written later starts skip this branch.
    services_preferences::role.set(user_role::toStored(UserRole::student));
    if (!persist())
      qCWarning(lcServices).noquote() << QStringLiteral("UserRoleService init error: could not write the role");
  }
  co_return;
}

QCoro::Task<> UserRoleService::setRole(UserRole role) {
  currentRoleNotifier().set(role);
  services_preferences::role.set(user_role::toStored(role));
  if (!persist())
    qCWarning(lcServices).noquote() << QStringLiteral("UserRoleService save error: could not write the role");
  co_return;
}

QCoro::Task<> UserRoleService::completeOnboarding(UserRole role) {
  // The role goes first, so a listener told that onboarding is done finds the chosen role and not
  // the earlier one.
  currentRoleNotifier().set(role);
  onboardingCompletedNotifier().set(true);
  services_preferences::role.set(user_role::toStored(role));
  services_preferences::completedOnboarding.set(true);
  services_preferences::seenLibrarianTour.set(true);
  // One flush covers the three preferences set above.
  if (!persist())
    qCWarning(lcServices).noquote() << QStringLiteral("UserRoleService completeOnboarding error: could not write");
  co_return;
}

// Clears the onboarding flag alone: the role and the mark that the tour was seen stay as they are.
QCoro::Task<> UserRoleService::resetOnboarding() {
  onboardingCompletedNotifier().set(false);
  services_preferences::completedOnboarding.set(false);
  if (!persist()) qCWarning(lcServices).noquote() << QStringLiteral("UserRoleService reset error: could not write");
  co_return;
}

bool UserRoleService::isStudent() { return currentRoleNotifier().value() == UserRole::student; }

bool UserRoleService::isTeacher() { return currentRoleNotifier().value() == UserRole::teacher; }

QString UserRoleService::getRoleIcon(UserRole role) {
  return role == UserRole::teacher ? QStringLiteral("badge") : QStringLiteral("school");
}

QString UserRoleService::getRoleTitle(UserRole role) {
  return role == UserRole::teacher ? QStringLiteral(u"معلّم") : QStringLiteral(u"طالب");
}

// Touches the notifiers only; the stored preferences keep their values, and a later init() reads
// them back.
void UserRoleService::resetForTesting() {
  currentRoleNotifier().set(UserRole::student);
  onboardingCompletedNotifier().set(false);
}
