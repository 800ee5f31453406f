#include "x_server.h"

#include <QStandardPaths>

#include "support/waits.h"

XServer::XServer() {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (program.isEmpty()) {
    skipReason_ = QStringLiteral("Xvfb is not installed (scripts/setup.sh installs it)");
    return;
  }
  // -displayfd: the server takes the first free display number itself and writes it to its
  // standard output, so two runs at once never race for one. -noreset: by default the server
  // resets when its last client leaves, and a test connecting during that reset is refused.
  process_.setProgram(program);
  process_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-noreset")});
  process_.start();
  QByteArray written;
  eventually([&] {
    written += process_.readAllStandardOutput();
    return written.contains('\n') || process_.state() == QProcess::NotRunning;
  });
  bool numbered = false;
  const int number = written.trimmed().toInt(&numbered);
  if (!numbered || process_.state() != QProcess::Running) {
    skipReason_ = QStringLiteral("Xvfb did not start: %1").arg(QString::fromLocal8Bit(process_.readAllStandardError()));
    return;
  }
  display_ = QStringLiteral(":%1").arg(number);
}

XServer::~XServer() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(kWaitCapMs)) process_.kill();
  process_.waitForFinished(kWaitCapMs);
}
