#include "services/user_role_service.h"

#include "services/services_log.h"
#include "platform/core/preferences.h"

namespace {
const QString kRoleKey = QStringLiteral("user_app_role");
const QString kOnboardingKey = QStringLiteral("has_completed_onboarding");
const QString kTourKey = QStringLiteral("has_seen_librarian_tour");
const QString kTeacher = QStringLiteral("teacher");
const QString kStudent = QStringLiteral("student");

QString normalisedRole(const QString &role) { return role == kTeacher ? kTeacher : kStudent; }

// Writes reach the store on the next flush; awaiting one makes "the write is done" true for
// the callers that wait.
bool persist() { return Preferences::flush(); }
}  // namespace

Observable<QString> &UserRoleService::currentRoleNotifier() {
  static Observable<QString> role{kStudent};
  return role;
}

Observable<bool> &UserRoleService::onboardingCompletedNotifier() {
  static Observable<bool> done{false};
  return done;
}

QCoro::Task<> UserRoleService::init() {
  const QString stored = Preferences::getString(kRoleKey, QString());
  onboardingCompletedNotifier().set(Preferences::getBool(kOnboardingKey, false));
  if (stored == kTeacher) {
    currentRoleNotifier().set(kTeacher);
  } else {
    currentRoleNotifier().set(kStudent);
    // Earlier versions had a parent role; parents now use the student side.
    if (stored == QStringLiteral("parent")) {
      Preferences::setString(kRoleKey, kStudent);
      if (!persist())
        qCWarning(lcServices).noquote() << QStringLiteral("UserRoleService init error: could not write the role");
    }
  }
  co_return;
}

QCoro::Task<> UserRoleService::setRole(const QString &role) {
  currentRoleNotifier().set(normalisedRole(role));
  Preferences::setString(kRoleKey, normalisedRole(role));
  if (!persist())
    qCWarning(lcServices).noquote() << QStringLiteral("UserRoleService save error: could not write the role");
  co_return;
}

QCoro::Task<> UserRoleService::completeOnboarding(const QString &role) {
  currentRoleNotifier().set(normalisedRole(role));
  onboardingCompletedNotifier().set(true);
  Preferences::setString(kRoleKey, normalisedRole(role));
  Preferences::setBool(kOnboardingKey, true);
  Preferences::setBool(kTourKey, true);
  if (!persist())
    qCWarning(lcServices).noquote() << QStringLiteral("UserRoleService completeOnboarding error: could not write");
  co_return;
}

QCoro::Task<> UserRoleService::resetOnboarding() {
  onboardingCompletedNotifier().set(false);
  Preferences::setBool(kOnboardingKey, false);
  if (!persist()) qCWarning(lcServices).noquote() << QStringLiteral("UserRoleService reset error: could not write");
  co_return;
}

bool UserRoleService::isStudent() { return currentRoleNotifier().value() != kTeacher; }

bool UserRoleService::isTeacher() { return currentRoleNotifier().value() == kTeacher; }

QString UserRoleService::getRoleIcon(const QString &role) {
  return role == kTeacher ? QStringLiteral("badge") : QStringLiteral("school");
}

QString UserRoleService::getRoleTitle(const QString &role) {
  return role == kTeacher ? QStringLiteral(u"معلّم") : QStringLiteral(u"طالب");
}

void UserRoleService::resetForTesting() {
  currentRoleNotifier().set(kStudent);
  onboardingCompletedNotifier().set(false);
}
