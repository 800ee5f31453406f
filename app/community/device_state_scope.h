// Whose device state the community's memories are: likes, poll votes and reported (hidden)
// posts belong to the account signed in on this computer, so two people sharing it never see
// each other's. Nobody signed in keeps the device's own keys; an account's keys carry its id,
// and a sign-in or sign-out switches to the other set without carrying anything over.
#pragma once
#include <QString>

#include "platform/core/observable.h"

class DeviceStateScope {
 public:
  // The signed-in account's id, empty for nobody; read from the account layer each time.
  static QString currentAccount();
  // The stored key of a piece of device state for the current account: base itself for
  // nobody, "acct_" + the account id + "_" + base for an account.
  static QString key(const QString &base);
  // The account the screens show; follows every sign-in and sign-out once start() ran.
  static Observable<QString> &accountNotifier();
  static void start();
  static void resetForTesting();
};
