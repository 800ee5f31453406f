// The values this computer keeps for an account that the store no longer has: when the local
// store starts afresh in place of a damaged or empty file, the accounts it could not recover
// cannot sign in again, and what they kept here (the groups ledger, the wordbook, ...) lies under
// keys that no account reaches. Those values are kept, never deleted, and offered to the next
// account that signs in on this computer: with its yes they become its own (by the one rule of
// DeviceStateScope); with its no they stay as they are, that account is not asked again, and the
// next other account that signs in is asked, since the person they belong to may sign in later
// with a new account.
#pragma once
#include <QString>
#include <optional>

#include "services/device_state_scope.h"

struct StoreNotice;

class UnclaimedAccountValues {
 public:
  // At start-up, with what opening the store found: after a replaced store, every account with
  // values here that the fresh store does not have is noted as unclaimed.
  static void noteStoreOpened(const StoreNotice &notice);
  // True while values of an unclaimed account are kept here.
  static bool any();
  // The unclaimed account whose values `account` is to be asked about, if any.
  static std::optional<QString> toOfferTo(const QString &account);
  // The account signed in says yes: it takes up the values (those it has itself stay apart).
  static DeviceStateScope::Moved takeUp(const QString &unclaimed);
  // The account signed in says no: it is not asked about them again.
  static void decline(const QString &unclaimed);
};
