// Loading 10,000 keys, and a burst of 1,000 writes, in a temporary folder.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/core/folders.h"
#include "platform/core/preferences.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  Folders::setRootForTesting(dir.path());
  for (int i = 0; i < 10000; ++i)
    Preferences::setString(QStringLiteral("key_%1").arg(i), QStringLiteral("value %1").arg(i));
  Preferences::flush();

  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    Preferences::resetForTesting();
    QElapsedTimer timer;
    timer.start();
    Preferences::containsKey(QStringLiteral("key_0"));
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  std::printf("load 10000 keys: %.1f ms (best of 5)\n", best);

  const int writesBefore = Preferences::fileWritesForTesting();
  QElapsedTimer burst;
  burst.start();
  for (int i = 0; i < 1000; ++i) Preferences::setInt(QStringLiteral("page"), i);
  QCoreApplication::processEvents();
  std::printf("1000 writes in a burst: %.1f ms, %d file writes\n", burst.nsecsElapsed() / 1e6,
              Preferences::fileWritesForTesting() - writesBefore);
  return 0;
}
