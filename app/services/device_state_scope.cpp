#include "services/device_state_scope.h"

#include <QCoreApplication>
#include <QSet>

#include "platform/cloud/auth.h"
#include "platform/cloud/listener_registration.h"
#include "services/services_log.h"
#include "platform/core/platform_services.h"
#include "platform/core/observable_notifier.h"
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

// The one rule by which values change hands: every value under a key that begins with `from`
// followed by `base` goes to the same key with `to` in place of `from`, except where `to`
// already has one, which stays its own (and the other stays where it was).
DeviceStateScope::Moved moveValues(const QString &from, const QString &to, const QString &base) {
  DeviceStateScope::Moved moved;
  for (const QString &stored : Preferences::keys(from + base)) {
    const QString target = to + stored.mid(from.size());
    if (Preferences::containsKey(target) || !Preferences::copyValue(stored, target)) {
      ++moved.stayed;
      continue;
    }
    Preferences::remove(stored);
    ++moved.moved;
  }
  return moved;
}

// Moves the device's values under base (and its aside copies) to the account's keys.
void takeOver(const QString &base, const QString &prefix) {
  if (takenOver().contains(base)) return;
  takenOver().insert(base);
  moveValues(QString(), prefix, base);
}

ObservableNotifier &valuesTakenUp() {
  static ObservableNotifier notifier;
  return notifier;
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
  accountNotifier().listen(context, onChange);
  QObject::connect(&valuesTakenUp(), &ObservableNotifier::changed, context, std::move(onChange));
}

QStringList DeviceStateScope::accountsWithValues() {
  QStringList accounts;
  for (const QString &key : Preferences::keys(kAccountPrefix)) {
    const qsizetype end = key.indexOf(QLatin1Char('_'), kAccountPrefix.size());
    const QString account = key.mid(kAccountPrefix.size(), end - kAccountPrefix.size());
    if (end > kAccountPrefix.size() && !accounts.contains(account)) accounts << account;
  }
  return accounts;
}

DeviceStateScope::Moved DeviceStateScope::takeUpValuesOf(const QString &account) {
  const QString current = currentAccount();
  if (current.isEmpty() || account.isEmpty() || account == current) return {};
  const Moved moved = moveValues(accountPrefix(account), accountPrefix(current), QString());
  qCInfo(lcServices).noquote() << QStringLiteral(
                                      "DeviceStateScope: the values of an account the store no longer has were "
                                      "taken up by the account signed in (%1 moved, %2 left where they were)")
                                      .arg(moved.moved)
                                      .arg(moved.stayed);
  if (moved.moved > 0) emit valuesTakenUp().changed();
  return moved;
}

void DeviceStateScope::resetForTesting() {
  subscription().remove();
  subscription() = {};
  started() = false;
  takenOver().clear();
  accountNotifier().set(QString());
}
