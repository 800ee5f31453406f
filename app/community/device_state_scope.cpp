#include "community/device_state_scope.h"

#include <QCoreApplication>

#include "community/teacher_key.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/listener_registration.h"
#include "platform/core/platform_services.h"

namespace {
ListenerRegistration &subscription() {
  static ListenerRegistration registration;
  return registration;
}
bool &started() {
  static bool value = false;
  return value;
}
}  // namespace

QString DeviceStateScope::currentAccount() {
  const auto &auth = Platform::services().cloudAuth;
  const auto user = auth ? auth->signedInUser() : std::nullopt;
  return user ? user->uid : QString();
}

QString DeviceStateScope::key(const QString &base) {
  const QString account = currentAccount();
  if (account.isEmpty()) return base;
  return QStringLiteral("acct_") + community::sanitizeId(account) + QLatin1Char('_') + base;
}

Observable<QString> &DeviceStateScope::accountNotifier() {
  static Observable<QString> account;
  return account;
}

void DeviceStateScope::start() {
  if (started()) return;
  started() = true;
  accountNotifier().set(currentAccount());
  const auto &auth = Platform::services().cloudAuth;
  if (!auth) return;
  subscription() = auth->authStateChanges(QCoreApplication::instance(), [](const std::optional<CloudUser> &user) {
    accountNotifier().set(user && !user->isAnonymous ? user->uid : QString());
  });
}

void DeviceStateScope::resetForTesting() {
  subscription().remove();
  subscription() = {};
  started() = false;
  accountNotifier().set(QString());
}
