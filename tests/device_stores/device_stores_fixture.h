// The stores the app keeps on this computer, with two student or teacher accounts signing in
// and out on the embedded cloud, and every service that holds a store in memory reset.
#pragma once
#include <gtest/gtest.h>

#include <QStringList>

#include "support/test_root.h"

class DeviceStoresTest : public PlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Signs the account in (made the first time), in place of whoever was signed in.
  static void signIn(const QString &email);
  static void signOut();
  // Drops what every service holds of its store in memory, as at a restart of the app.
  static void restartStores();
  // Installs a notice handler that collects what the preference store tells the user (the
  // store's restarts remove it).
  void listenForNotices();
  QStringList told;
};
