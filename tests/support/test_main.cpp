// Shared main of every test executable: a QApplication on the offscreen platform, and every
// root of the app (preferences, documents, temp, assets, embedded cloud) under a fresh
// temporary folder.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/cloud/password_hash.h"
#include "support/test_root.h"

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  // Hundreds of accounts are made and signed in: the same derivation with fewer rounds.
  password_hash::setIterationsForTesting(1000);
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new TestRootEnvironment);
  return RUN_ALL_TESTS();
}
