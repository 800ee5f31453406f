#include "support/looping_child.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <cstdio>

#include "support/waits.h"

namespace {
constexpr char kStepLine[] = "looping-child-step ";

// The highest step named in the complete lines of `output`; the lines read are taken from it.
qint64 takeReportedStep(QByteArray &output, qint64 reached) {
  qsizetype end;
  while ((end = output.indexOf('\n')) >= 0) {
    const QByteArray line = output.left(end).trimmed();
    output.remove(0, end + 1);
    if (line.startsWith(kStepLine)) reached = std::max(reached, line.mid(sizeof(kStepLine) - 1).toLongLong());
  }
  return reached;
}
}  // namespace

namespace looping_child {

void reportStep(qint64 step) {
  std::printf("%s%lld\n", kStepLine, static_cast<long long>(step));
  std::fflush(stdout);
}

testing::AssertionResult killAfterStep(const QString &testName, const char *variable, const QString &folder,
                                       qint64 step) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(variable), folder);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
  if (!child.waitForStarted(kWaitCapMs)) return testing::AssertionFailure() << "the child did not start";

  QByteArray output;
  qint64 reached = -1;
  while (reached < step) {
    if (!child.waitForReadyRead(kWaitCapMs)) {
      return testing::AssertionFailure() << "the child "
                                         << (child.state() == QProcess::NotRunning ? "ended" : "went quiet")
                                         << " at step " << reached << " of " << step;
    }
    output += child.readAllStandardOutput();
    reached = takeReportedStep(output, reached);
  }
  child.kill();
  child.waitForFinished(kWaitCapMs);
  return testing::AssertionSuccess();
}

}  // namespace looping_child
