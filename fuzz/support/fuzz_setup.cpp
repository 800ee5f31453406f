#include "support/fuzz_setup.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace fuzz_setup {
void start(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Preference and store files go to a folder of this run, never the user's own.
  static QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  qputenv("XDG_CACHE_HOME", home.path().toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type == QtFatalMsg) qFatal("%s", qPrintable(message));
  });
  static QApplication app(*argc, *argv);
}

QByteArray bytesOf(const uint8_t *data, size_t size) {
  return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}
}  // namespace fuzz_setup
