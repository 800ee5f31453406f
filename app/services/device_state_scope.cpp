#include "services/device_state_scope.h"

#include <QCoreApplication>
#include <QSet>

#include "platform/cloud/auth.h"
#include "platform/cloud/listener_registration.h"
#include "services/services_log.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "services/services_preference_keys.h"

namespace {
// The per-account mark is set the first time any store asks for its key, so the take-over below
// is decided only once.
const QString kAccountPrefix = QStringLiteral("acct_");

ListenerRegistration &subscription() {
  static ListenerRegistration registration;
  return registration;
}
bool &started() {
  static bool value = false;
  return value;
}
// The beginnings already taken over in this run: each is looked for once.
QSet<QString> &takenOver() {
  static QSet<QString> bases;
  return bases;
}

QString accountPrefix(const QString &account) {
  QString id = account;
  id.replace(QLatin1Char('/'), QLatin1Char('_'));
  id.replace(QStringLiteral(".."), QStringLiteral("_"));
  return kAccountPrefix + id.trimmed() + QLatin1Char('_');
}

// Whether the account may still take over the device's older values.
bool takesOver(const QString &account) {
  if (!services_preferences::keptPerAccount.isStored()) {
    services_preferences::keptPerAccount.set(true);
    if (account.isEmpty()) return false;
    services_preferences::takingOver.set(account);
    return true;
  }
  const QString owner = services_preferences::takingOver.get();
  if (owner.isEmpty()) return false;
  if (owner == account) return true;
  services_preferences::takingOver.remove();
  takenOver().clear();
  qCInfo(lcServices).noquote() << QStringLiteral(
      "DeviceStateScope: values stored before per-account keys stay with the device");
  return false;
}

// Moves the device's values under base (and its aside copies) to the account's keys, leaving
// alone any the account already has.
void takeOver(const QString &base, const QString &prefix) {
  if (takenOver().contains(base)) return;
  takenOver().insert(base);
  for (const QString &stored : Preferences::keys(base)) {
    if (Preferences::containsKey(prefix + stored)) continue;
    Preferences::copyValue(stored, prefix + stored);
    Preferences::remove(stored);
  }
}
}  // namespace

QString DeviceStateScope::currentAccount() {
  const auto &auth = Platform::services().cloudAuth;
  const auto user = auth ? auth->signedInUser() : std::nullopt;
  return user ? user->uid : QString();
}

QString DeviceStateScope::key(const QString &base) {
  start();
  const QString account = currentAccount();
  const bool taking = takesOver(account);
  if (account.isEmpty()) return base;
  const QString prefix = accountPrefix(account);
  if (taking) takeOver(base, prefix);
  return prefix + base;
}

namespace {
// Account-scoped preference declarations find their keys here from the moment the app loads.
[[maybe_unused]] const bool kAccountKeysInstalled = [] {
  PreferenceDeclaration::setAccountKeys(&DeviceStateScope::key);
  return true;
}();
}  // namespace

Observable<QString> &DeviceStateScope::accountNotifier() {
  static Observable<QString> account;
  return account;
}

void DeviceStateScope::start() {
  if (started() || !QCoreApplication::instance()) return;
  started() = true;
  accountNotifier().set(currentAccount());
  const auto &auth = Platform::services().cloudAuth;
  if (!auth) return;
  subscription() = auth->authStateChanges(QCoreApplication::instance(), [](const std::optional<CloudUser> &user) {
    accountNotifier().set(user && !user->isAnonymous ? user->uid : QString());
  });
}

void DeviceStateScope::followAccount(QObject *context, std::function<void()> onChange) {
  start();
  accountNotifier().listen(context, std::move(onChange));
}

void DeviceStateScope::resetForTesting() {
  subscription().remove();
  subscription() = {};
  started() = false;
  takenOver().clear();
  accountNotifier().set(QString());
}
