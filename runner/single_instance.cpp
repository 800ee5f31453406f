#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <algorithm>

#include "runner_log.h"

namespace {
// Bounds of a later start's wait on the running copy: a copy that does not answer in time is
// treated as not answering, so a start never hangs on one that is stuck.
constexpr int kAnswerMs = 5000;
// A copy that does not answer may be ending: its lock is waited for this long.
constexpr int kEndingCopyMs = 3000;

const QByteArray kForwardRequest = QByteArrayLiteral("forward\n");
const QByteArray kForwardAnswer = QByteArrayLiteral("ok\n");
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

SingleInstance::SingleInstance(const QString &dataFolder)
    : addresses_(addresses(dataFolder)), lock_(QDir(dataFolder).filePath(QStringLiteral("running.lock"))) {
  // The lock is held for the whole run, however long: only an owner that is gone makes it stale.
  lock_.setStaleLockTime(0);
}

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
    if (askRunningCopyForward()) return false;
    // No copy answered, so a socket left there is stale: this one answers later starts all the same.
    answerLaterStarts();
    return true;
  }
  if (askRunningCopyForward()) return false;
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

bool SingleInstance::askRunningCopyForward() {
  const QDeadlineTimer deadline(kAnswerMs);
  for (const Address &address : addresses_) {
    QLocalSocket socket;
    if (address.abstract) socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(address.name);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) continue;
    // Connected: this is the copy's socket, and its answer decides.
    socket.write(kForwardRequest);
    while (!socket.canReadLine()) {
      if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime()))) return false;
    }
    if (socket.readLine() != kForwardAnswer) return false;
    qCInfo(lcRunner) << "Runner: another copy runs on this data folder; it was asked to come to the front";
    return true;
  }
  return false;
}

void SingleInstance::setWindow(QWidget &window) { window_ = &window; }

void SingleInstance::release() {
  server_.close();
  if (lock_.isLocked()) lock_.unlock();
}

void SingleInstance::answerLaterStarts() {
  const bool listening = std::any_of(addresses_.begin(), addresses_.end(), [this](const Address &address) {
    server_.setSocketOptions(address.abstract ? QLocalServer::AbstractNamespaceOption : QLocalServer::UserAccessOption);
    // No copy answers on it (this start holds the lock, or none answered), so a socket file of
    // that name was left by a copy that was killed.
    if (!address.abstract) QLocalServer::removeServer(address.name);
    return server_.listen(address.name);
  });
  if (!listening) {
    qCWarning(lcRunner).noquote() << "Runner.listen error:" << server_.errorString()
                                  << "; a later start cannot bring this window forward";
    return;
  }
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
    }
  });
}

void SingleInstance::answer(QLocalSocket *socket) {
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > kLongestRequest) socket->abort();
    return;
  }
  if (socket->readLine(kLongestRequest) == kForwardRequest) {
    bringForward();
    socket->write(kForwardAnswer);
  }
  socket->disconnectFromServer();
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
