// The preference file as the app finds it on disk at start: every key reads as a value of the
// kind asked for or as absent, and a file that is no JSON object is set aside.
#include <QDir>
#include <QFile>

#include "platform/core/folders.h"
#include "platform/core/preferences.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The last input's store is let go first: letting go writes back what it holds.
  Preferences::resetForTesting();
  const QString folder = Folders::appData();
  QDir(folder).removeRecursively();
  Folders::ensure(folder);
  QFile file(folder + QStringLiteral("/preferences.json"));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
    __builtin_trap();
  file.close();
  for (const QString &key : Preferences::keys()) {
    (void)Preferences::getString(key);
    (void)Preferences::getBool(key);
    (void)Preferences::getInt(key);
    (void)Preferences::getDouble(key);
    (void)Preferences::getStringList(key);
    (void)Preferences::storedJson(key);
    (void)Preferences::containsKey(key);
  }
  return 0;
}
