// Whose a value the app keeps on this computer is. What a person made or chose (bookings, the
// wordbook, the groups ledger, votes, drafts ...) belongs to the account signed in (by e-mail or
// Google; a guest's anonymous account counts as nobody): an account's values live under keys
// that carry its id, nobody's under the device's own keys, and a sign-in or sign-out switches to
// the other set without carrying anything over. The computer's own state (window, paths,
// device settings, caches of what anybody may read) keeps its plain keys and does not come here.
//
// Values stored before keys were kept per account lie under the device's keys. The account that
// is signed in when this version first runs was the last to use them: each of its stores takes
// its values over when it first asks for its key. Once that account signs out (or another signs
// in), whatever it has not taken stays with the device, and nobody takes anything over again.
//
// An account whose values lie here but that the store no longer has (a damaged or emptied store
// file was replaced) keeps them under its keys; the account signed in may take them up by the
// same rule once it said yes (unclaimed_account_values.h asks).
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/core/observable.h"

class DeviceStateScope {
 public:
  // The signed-in account's id, empty for nobody; read from the account layer each time.
  static QString currentAccount();
  // The stored key of a piece of device state for the current account: base itself for
  // nobody, "acct_" + the account id + "_" + base for an account. A store whose keys share a
  // beginning passes that beginning and appends the rest.
  static QString key(const QString &base);
  // The account the screens show; follows every sign-in and sign-out once start() ran.
  static Observable<QString> &accountNotifier();
  static void start();
  // Calls onChange after every change of account, and after the account took up another's
  // values, until context dies (starts the following).
  static void followAccount(QObject *context, std::function<void()> onChange);

  // The accounts whose values lie under their own keys on this computer (account ids hold no
  // "_": the stores' ids are letters and digits).
  static QStringList accountsWithValues();
  struct Moved {
    int moved = 0;
    int stayed = 0;  // the account had a value of its own under that key: both are kept
  };
  // Gives the account signed in the values this computer keeps under another account's keys, by
  // the rule of the take-over above: a value the account already has stays its own, and the
  // other's stays where it was. Nothing for nobody signed in.
  static Moved takeUpValuesOf(const QString &account);
  static void resetForTesting();
};
