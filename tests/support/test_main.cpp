// Shared main of every test executable: a QApplication on the offscreen platform, and every
// root of the app (preferences, documents, temp, assets, embedded cloud) under a fresh
// temporary folder.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/cloud/password_hash.h"
#include "support/test_root.h"

namespace {
QtMessageHandler qtsOwnHandler = nullptr;

// An object made, parented or timed from a thread that does not own it is what Qt only warns
// about and what later crashes (its parent deletes it on another thread, or never does): every
// test fails on such a warning, whichever thread it came from.
void failOnObjectsAcrossThreads(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (type == QtWarningMsg && (message.contains(QLatin1String("in a different thread")) ||
                               message.contains(QLatin1String("from another thread"))))
    ADD_FAILURE() << "an object used across threads: " << message.toStdString();
  if (qtsOwnHandler) qtsOwnHandler(type, context, message);
}
}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  qtsOwnHandler = qInstallMessageHandler(failOnObjectsAcrossThreads);
  QApplication app(argc, argv);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  // Hundreds of accounts are made and signed in: the same derivation with fewer rounds.
  password_hash::setIterationsForTesting(1000);
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new TestRootEnvironment);
  return RUN_ALL_TESTS();
}
