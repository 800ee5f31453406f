/*
 * Works on two stored lists: the accounts whose values lie unclaimed, and the refusals, each a
 * pair of unclaimed and asked account. noteStoreOpened fills the first, toOfferTo picks an entry
 * the given account has not refused, and takeUp or decline settles the answer. What is offered is
 * also checked against the accounts that still have values, so a listed account with nothing left
 * here is passed over.
 */
#include "services/unclaimed_account_values.h"

#include "platform/cloud/store_notice.h"
#include "services/services_log.h"
#include "services/services_preference_keys.h"

namespace {
using services_preferences::unclaimedAccounts;
using services_preferences::unclaimedDeclined;

// Unclaimed "a1" refused by "b2" is stored as "a1 b2"; forget() relies on the unclaimed account
// standing first.
QString answer(const QString &unclaimed, const QString &account) { return unclaimed + QLatin1Char(' ') + account; }

void forget(const QString &unclaimed) {
  QStringList accounts = unclaimedAccounts.get();
  accounts.removeAll(unclaimed);
  QStringList declined = unclaimedDeclined.get();
  // The space belongs to the match: forgetting "a1" must not drop the refusals about "a12".
  declined.removeIf([&](const QString &entry) { return entry.startsWith(unclaimed + QLatin1Char(' ')); });
  unclaimedAccounts.set(accounts);
  unclaimedDeclined.set(declined);
}
}  // namespace

void UnclaimedAccountValues::noteStoreOpened(const StoreNotice &notice) {
  if (!notice.replacedStore()) return;
  QStringList accounts = unclaimedAccounts.get();
  for (const QString &account : DeviceStateScope::accountsWithValues()) {
    // Accounts noted earlier stay listed and are not added twice, so repeated replacements of the
    // store add up.
    if (!notice.recovery.accountIds.contains(account) && !accounts.contains(account)) accounts << account;
  }
  if (accounts == unclaimedAccounts.get()) return;
  unclaimedAccounts.set(accounts);
  qCInfo(lcServices).noquote() << QStringLiteral(
                                      "UnclaimedAccountValues: %1 accounts that the store no longer has keep their "
                                      "values on this computer")
                                      .arg(accounts.size());
}

bool UnclaimedAccountValues::any() {
  const QStringList withValues = DeviceStateScope::accountsWithValues();
  for (const QString &unclaimed : unclaimedAccounts.get())
    if (withValues.contains(unclaimed)) return true;
  return false;
}

std::optional<QString> UnclaimedAccountValues::toOfferTo(const QString &account) {
  if (account.isEmpty()) return std::nullopt;
  const QStringList unclaimed = unclaimedAccounts.get();
  // An account that signs in again is no longer unclaimed: its values are its own.
  if (unclaimed.contains(account)) forget(account);
  const QStringList declined = unclaimedDeclined.get();
  const QStringList withValues = DeviceStateScope::accountsWithValues();
  for (const QString &other : unclaimed) {
    // The list was copied before forget() ran and can still hold the account itself, so it is
    // skipped here; otherwise it would be offered its own values.
    if (other != account && withValues.contains(other) && !declined.contains(answer(other, account))) return other;
  }
  return std::nullopt;
}

DeviceStateScope::Moved UnclaimedAccountValues::takeUp(const QString &unclaimed) {
  // The move comes before the forgetting, so if it throws, the account stays listed and can be
  // offered again.
  const DeviceStateScope::Moved moved = DeviceStateScope::takeUpValuesOf(unclaimed);
  // What stayed (the account had its own value there) is kept under the old keys, and offered
  // to nobody else: the account that said yes has both.
  forget(unclaimed);
  return moved;
}

void UnclaimedAccountValues::decline(const QString &unclaimed) {
  const QString account = DeviceStateScope::currentAccount();
  // A refusal is stored against the account that gave it; with nobody signed in there is nothing
  // to record.
  if (account.isEmpty()) return;
  QStringList declined = unclaimedDeclined.get();
  if (!declined.contains(answer(unclaimed, account))) declined << answer(unclaimed, account);
  unclaimedDeclined.set(declined);
}
