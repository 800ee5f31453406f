#include "app_run.h"

#include <QDir>
#include <QProcessEnvironment>

#include <csignal>

#include "support/waits.h"

AppRun::AppRun(const QString &home, const QString &display) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The test's own roots and settings would point the program elsewhere than a user's home.
  for (const char *name : {"TARNAVELO_ROOT", "TARNAVELO_CONFIG", "TARNAVELO_EXIT_AT_FIRST_FRAME", "XDG_DATA_HOME",
                           "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
    environment.remove(QString::fromLatin1(name));
  QDir(home).mkpath(QStringLiteral("runtime"));
  QDir(home).mkpath(QStringLiteral("tmp"));
  QFile::setPermissions(QDir(home).filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home).filePath(QStringLiteral("runtime")));
  environment.insert(QStringLiteral("TMPDIR"), QDir(home).filePath(QStringLiteral("tmp")));
  environment.insert(QStringLiteral("DISPLAY"), display);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setProgram(QStringLiteral(TARNAVELO_PROGRAM));
  process_.start();
  process_.waitForStarted(kWaitCapMs);
}

AppRun::~AppRun() {
  if (!isRunning()) return;
  process_.kill();
  process_.waitForFinished(kWaitCapMs);
}

const QString &AppRun::log() {
  log_ += QString::fromUtf8(process_.readAllStandardOutput());
  return log_;
}

std::string AppRun::waitForEnd() {
  if (!eventually([&] { return !isRunning(); }, 3 * kWaitCapMs)) return "still running";
  log();
  if (process_.exitStatus() == QProcess::CrashExit)
    return "ended by a signal or a crash (" + process_.errorString().toStdString() + ")";
  return "exit code " + std::to_string(process_.exitCode());
}

void AppRun::sendSignal(int number) { ::kill(pid_t(pid()), number); }

QString AppRun::dataFolder(const QString &home) {
  return QDir(home).filePath(QStringLiteral(".local/share/Tarnavelo/Tarnavelo"));
}
