#include "single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>

#include "runner_log.h"

namespace {
// A copy that says nothing for this long is treated as not answering, so a start never hangs
// on one that is stuck.
constexpr int kAnswerMs = 5000;
// A copy that says it is starting is waited for this long at most, however often it says so.
constexpr int kLongestStartMs = 60000;
// How often a starting copy says it still is.
constexpr int kStartingBeatMs = 1000;
// A copy that holds the lock but answers on no socket has only just taken the lock, or is
// ending: its socket or its lock is waited for this long.
constexpr int kListenOrEndMs = 8000;
// A copy that does not answer may be ending: its lock is waited for this long.
constexpr int kEndingCopyMs = 3000;
// Between two looks for a socket that is not there yet.
constexpr int kLookAgainMs = 50;

const QByteArray kForwardRequest = QByteArrayLiteral("forward\n");
const QByteArray kForwardAnswer = QByteArrayLiteral("ok\n");
const QByteArray kStartingAnswer = QByteArrayLiteral("starting\n");
// A request is one short line; anything longer is not ours.
constexpr qint64 kLongestRequest = 64;
// A Unix socket's path and its final zero byte fit its address: 104 bytes on some systems.
constexpr qsizetype kLongestSocketPath = 104;

void tellRunningCopyDoesNotAnswer() {
  QMessageBox box(
      QMessageBox::Warning, QStringLiteral("Tarnavelo"),
      QStringLiteral(
          u"البرنامج مفتوح بالفعل على هذا الحاسوب لكنه لا يستجيب الآن، فلم تُفتح نسخة ثانية منه حتى لا تضيع بياناتك. انتظر قليلًا ثم حاول من جديد."));
  box.addButton(QStringLiteral(u"حسناً"), QMessageBox::AcceptRole);
  box.exec();
}
}  // namespace

// The socket later starts reach, answered on the thread it lives on: at once, whatever the
// window's thread is busy with. A request is held until the window's thread has brought the
// window forward; until that thread turns to its events, the copy says it is starting.
class SecondStartListener : public QObject {
 public:
  // Set from the window's thread once it handles events: from then on a request is answered
  // by that thread alone, so a window that is stuck is not covered for.
  std::atomic<bool> windowThreadAnswers{false};
  // Called on this thread for each request; hands it to the window's thread.
  std::function<void()> onAsked;

  bool listen(const QList<SingleInstance::Address> &addresses, QString *error) {
    server_ = new QLocalServer(this);
    const bool listening = std::any_of(addresses.begin(), addresses.end(), [this](const auto &address) {
      server_->setSocketOptions(address.abstract ? QLocalServer::AbstractNamespaceOption
                                                 : QLocalServer::UserAccessOption);
      // No copy answers on it (this start holds the lock, or none answered), so a socket file
      // of that name was left by a copy that was killed.
      if (!address.abstract) QLocalServer::removeServer(address.name);
      return server_->listen(address.name);
    });
    if (!listening) {
      *error = server_->errorString();
      return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
      }
    });
    beat_ = new QTimer(this);
    beat_->setInterval(kStartingBeatMs);
    connect(beat_, &QTimer::timeout, this, [this] { sayStillStarting(); });
    return true;
  }

  // The window came forward: every request waiting is answered.
  void answerWaiting() {
    for (const QPointer<QLocalSocket> &socket : std::as_const(waiting_)) {
      if (!socket) continue;
      socket->write(kForwardAnswer);
      socket->disconnectFromServer();
    }
    waiting_.clear();
    beat_->stop();
  }

  void close() {
    if (beat_) beat_->stop();
    for (const QPointer<QLocalSocket> &socket : std::as_const(waiting_))
      if (socket) socket->abort();
    waiting_.clear();
    if (server_) server_->close();
  }

 private:
  void read(QLocalSocket *socket) {
    if (!socket->canReadLine()) {
      if (socket->bytesAvailable() > kLongestRequest) socket->abort();
      return;
    }
    if (socket->readLine(kLongestRequest) != kForwardRequest) {
      socket->disconnectFromServer();
      return;
    }
    waiting_.append(socket);
    if (!windowThreadAnswers) {
      socket->write(kStartingAnswer);
      beat_->start();
    }
    if (onAsked) onAsked();
  }

  void sayStillStarting() {
    if (windowThreadAnswers) {
      beat_->stop();
      return;
    }
    for (const QPointer<QLocalSocket> &socket : std::as_const(waiting_))
      if (socket) socket->write(kStartingAnswer);
  }

  QLocalServer *server_ = nullptr;
  QTimer *beat_ = nullptr;
  QList<QPointer<QLocalSocket>> waiting_;
};

SingleInstance::SingleInstance(const QString &dataFolder)
    : addresses_(addresses(dataFolder)), lock_(QDir(dataFolder).filePath(QStringLiteral("running.lock"))) {
  // The lock is held for the whole run, however long: only an owner that is gone makes it stale.
  lock_.setStaleLockTime(0);
  answering_.setObjectName(QStringLiteral("SecondStartListener"));
}

SingleInstance::~SingleInstance() { stopAnswering(); }

QList<SingleInstance::Address> SingleInstance::addresses(const QString &dataFolder) {
  const QFileInfo folder(dataFolder);
  const QString path = folder.exists() ? folder.canonicalFilePath() : folder.absoluteFilePath();
  QList<Address> found;
#ifdef Q_OS_UNIX
  const QString inFolder = QDir(path).filePath(QStringLiteral("running.socket"));
  if (QFile::encodeName(inFolder).size() < kLongestSocketPath) found.append({inFolder, false});
#endif
  const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
  const QString derived = QStringLiteral("tarnavelo-") + QString::fromLatin1(digest.left(32));
#ifdef Q_OS_LINUX
  // No file and no path to outgrow a socket's address, whatever the temporary folder is.
  found.append({derived, true});
#else
  found.append({derived, false});
#endif
  return found;
}

bool SingleInstance::claim() {
  if (lock_.tryLock(0)) {
    answerLaterStarts();
    return true;
  }
  if (lock_.error() != QLockFile::LockFailedError) {
    // A folder that refuses the lock file (read-only, full) must not keep the app from starting.
    const QString why = lock_.error() == QLockFile::PermissionError ? QStringLiteral("the folder refuses it")
                                                                    : QStringLiteral("it cannot be written");
    qCWarning(lcRunner).noquote() << QStringLiteral(
                                         "Runner.lock error: the data folder's lock file cannot be made (%1); "
                                         "running without it")
                                         .arg(why);
    if (askRunningCopyForward() == Answer::broughtForward) return false;
    // No copy answered, so a socket left there is stale: this one answers later starts all the same.
    answerLaterStarts();
    return true;
  }
  // Another copy holds the lock. One that has only just taken it answers in a moment; one that
  // is ending gives the lock back in a moment: either is waited for.
  const QDeadlineTimer listenOrEnd(kListenOrEndMs);
  Answer answer = askRunningCopyForward();
  while (answer == Answer::nobodyListens && !listenOrEnd.hasExpired()) {
    if (lock_.tryLock(0)) {
      answerLaterStarts();
      return true;
    }
    QThread::msleep(kLookAgainMs);
    answer = askRunningCopyForward();
  }
  if (answer == Answer::broughtForward) return false;
  // The copy that holds the lock does not answer: it may be ending.
  if (lock_.tryLock(kEndingCopyMs)) {
    answerLaterStarts();
    return true;
  }
  qint64 pid = 0;
  lock_.getLockInfo(&pid, nullptr, nullptr);
  qCWarning(lcRunner).noquote() << QStringLiteral(
                                       "Runner.secondStart error: the copy running on this data folder (process %1) "
                                       "does not answer; this start ends")
                                       .arg(pid);
  tellRunningCopyDoesNotAnswer();
  return false;
}

SingleInstance::Answer SingleInstance::askRunningCopyForward() {
  for (const Address &address : addresses_) {
    QLocalSocket socket;
    if (address.abstract) socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(address.name);
    if (!socket.waitForConnected(kAnswerMs)) continue;
    // Connected: this is the copy's socket, and its answer decides.
    socket.write(kForwardRequest);
    const QDeadlineTimer startingAtMost(kLongestStartMs);
    QDeadlineTimer answerBy(kAnswerMs);
    for (;;) {
      while (!socket.canReadLine()) {
        if (answerBy.hasExpired() || !socket.waitForReadyRead(int(answerBy.remainingTime()))) return Answer::silent;
      }
      const QByteArray line = socket.readLine(kLongestRequest);
      if (line == kForwardAnswer) {
        qCInfo(lcRunner) << "Runner: another copy runs on this data folder; it was asked to come to the front";
        return Answer::broughtForward;
      }
      if (line != kStartingAnswer || startingAtMost.hasExpired()) return Answer::silent;
      // Still coming up: its next word is waited for, within the longest start.
      answerBy = QDeadlineTimer(std::min<qint64>(kAnswerMs, startingAtMost.remainingTime()));
    }
  }
  return Answer::nobodyListens;
}

void SingleInstance::setWindow(QWidget &window) { window_ = &window; }

void SingleInstance::release() {
  stopAnswering();
  if (lock_.isLocked()) lock_.unlock();
}

void SingleInstance::answerLaterStarts() {
  listener_ = new SecondStartListener;
  listener_->moveToThread(&answering_);
  connect(&answering_, &QThread::finished, listener_, &QObject::deleteLater);
  answering_.start();
  SecondStartListener *listener = listener_;
  listener->onAsked = [this, listener] {
    // On the listener's thread: the window's thread brings the window forward when it gets to
    // it, then the waiting starts hear so.
    QMetaObject::invokeMethod(
        this,
        [this, listener] {
          // A listener stopped meanwhile is gone with its thread.
          if (listener_ != listener) return;
          bringForward();
          QMetaObject::invokeMethod(listener, [listener] { listener->answerWaiting(); });
        },
        Qt::QueuedConnection);
  };
  bool listening = false;
  QString error;
  QMetaObject::invokeMethod(
      listener, [&] { listening = listener->listen(addresses_, &error); }, Qt::BlockingQueuedConnection);
  if (!listening) {
    qCWarning(lcRunner).noquote() << "Runner.listen error:" << error
                                  << "; a later start cannot bring this window forward";
    return;
  }
  // The window's thread answers from the moment it handles events; once its event loop ends,
  // later starts wait for the lock instead of for a window that is closing.
  QTimer::singleShot(0, this, [this, listener] {
    if (listener_ == listener) listener->windowThreadAnswers = true;
  });
  if (QCoreApplication::instance())
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &SingleInstance::stopAnswering);
}

void SingleInstance::stopAnswering() {
  if (!answering_.isRunning()) return;
  SecondStartListener *listener = listener_;
  QMetaObject::invokeMethod(
      listener, [listener] { listener->close(); }, Qt::BlockingQueuedConnection);
  answering_.quit();
  answering_.wait();
  listener_ = nullptr;
}

void SingleInstance::bringForward() {
  qCInfo(lcRunner) << "Runner: a second start on this data folder brought the running window to the front";
  // A window not shown yet comes up in front when it is.
  if (!window_ || !window_->isVisible()) return;
  window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

#include "moc_single_instance.cpp"
