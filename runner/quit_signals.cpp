#include "quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include "runner_log.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {
int signalPipe[2] = {-1, -1};

void writeSignalNumber(int number) {
  const int savedErrno = errno;
  const char byte = static_cast<char>(number);
  // A full pipe already holds a quit; there is nothing more to say.
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
  errno = savedErrno;
}

void readSignalNumber() {
  char byte = 0;
  if (::read(signalPipe[1], &byte, 1) != 1) return;
  qCInfo(lcRunner).noquote() << QStringLiteral("Runner: signal %1 ends the run").arg(int(byte));
  QCoreApplication::quit();
}
}  // namespace

void QuitOnSessionSignals() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
    qCWarning(lcRunner).noquote() << "Runner.quitOnSignals error:" << qt_error_string(errno);
    return;
  }
  auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, &readSignalNumber);
  struct sigaction action = {};
  action.sa_handler = &writeSignalNumber;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
    if (::sigaction(number, &action, nullptr) != 0)
      qCWarning(lcRunner).noquote() << "Runner.quitOnSignals error:" << number << qt_error_string(errno);
  }
}
#else
void QuitOnSessionSignals() {}
#endif
