#include "platform/cloud/embedded_store_opening.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_log.h"
#include "platform/cloud/embedded_store_recovery.h"

namespace {
const QStringList kJournalSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm")};

QString asidePath(const QFileInfo &store) {
  const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QString stem = store.completeBaseName() + QStringLiteral("-damaged-") + stamp;
  QString candidate = store.dir().filePath(stem + QStringLiteral(".sqlite"));
  for (int n = 2; QFileInfo::exists(candidate); ++n)
    candidate = store.dir().filePath(stem + QStringLiteral("-%1.sqlite").arg(n));
  return candidate;
}

StoreNotice noticeFor(const EmbeddedDatabase &database) {
  using State = EmbeddedDatabase::State;
  switch (database.state()) {
    case State::ready:
      return {};
    case State::readOnly:
      return {StoreNotice::Kind::readOnly, database.filePath()};
    case State::full:
      return {StoreNotice::Kind::full, database.filePath()};
    case State::newerSchema:
      return {StoreNotice::Kind::newerSchema, database.filePath()};
    case State::damaged:
      return {StoreNotice::Kind::damagedLeftInPlace, database.filePath()};
    case State::locked:
      return {database.isOpen() ? StoreNotice::Kind::locked : StoreNotice::Kind::lockedUnreadable, database.filePath()};
    case State::failed:
      break;
  }
  return {StoreNotice::Kind::failed, database.filePath()};
}

void logOpening(const EmbeddedDatabase &database, const QString &what) {
  qCWarning(lcPlatformCloud).noquote() << "Cloud.openEmbeddedStore error:" << what + database.openError();
}

qint64 sizeOf(const QString &path) {
  const QFileInfo info(path);
  return info.exists() ? info.size() : -1;
}

// A store file of no byte, with no journal that holds its pages: SQLite would open it as a new
// store and start it with nothing said. The store writes its first page as soon as it is made
// (switching to its journal does), and a first opening that fails removes what it made, so an
// empty file is one that held a store and lost it.
bool isEmptiedStore(const QString &filePath) {
  return QFileInfo(filePath).isFile() && sizeOf(filePath) == 0 && sizeOf(filePath + QStringLiteral("-wal")) <= 0;
}

// An opening that made the file and did not get as far as its first page leaves it empty; it is
// removed, so the next start does not take it for a store that was emptied.
void removeWhatAFailedFirstOpeningMade(const QString &filePath) {
  for (const QString &suffix : QStringList{QString()} + kJournalSuffixes) {
    if (sizeOf(filePath + suffix) == 0) QFile::remove(filePath + suffix);
  }
}
}  // namespace

QString keepDamagedStoreAside(const QString &filePath) {
  QString target = asidePath(QFileInfo(filePath));
  // A journal left behind would be read as the fresh store's own: it goes with its file, or
  // nothing moves.
  QStringList moved;
  for (const QString &suffix : QStringList{QString()} + kJournalSuffixes) {
    if (!suffix.isEmpty() && !QFileInfo::exists(filePath + suffix)) continue;
    if (!QFile::rename(filePath + suffix, target + suffix)) {
      for (const QString &back : moved) QFile::rename(target + back, filePath + back);
      return {};
    }
    moved << suffix;
  }
  return target;
}

namespace {
// The store file goes aside (never deleted) and a fresh store opens in its place, with what the
// old file still holds unless it held nothing.
EmbeddedStoreOpening startAfresh(const QString &filePath, bool emptied) {
  StoreNotice notice{StoreNotice::Kind::damagedKeptAside, keepDamagedStoreAside(filePath)};
  notice.foundEmpty = emptied;
  if (notice.path.isEmpty()) {
    // A stand-in that never opens: the file stays as it is.
    notice.kind = StoreNotice::Kind::damagedLeftInPlace;
    notice.path = filePath;
    return {EmbeddedDatabase::standingFor(filePath), notice};
  }
  auto database = std::make_shared<EmbeddedDatabase>(filePath);
  if (database->state() != EmbeddedDatabase::State::ready) {
    logOpening(*database, QStringLiteral("the fresh local store: "));
  } else if (!emptied) {
    notice.recovery = recoverKeptAsideStore(*database, notice.path);
  }
  return {database, notice};
}
}  // namespace

EmbeddedStoreOpening openEmbeddedStore(const QString &folder) {
  const QString filePath = QDir(folder).filePath(QStringLiteral("cloud.sqlite"));
  const bool existed = QFileInfo::exists(filePath);
  if (existed && isEmptiedStore(filePath)) {
    qCWarning(lcPlatformCloud).noquote()
        << "Cloud.openEmbeddedStore error: the local store is an empty file (0 bytes); it is kept aside";
    return startAfresh(filePath, true);
  }
  auto database = std::make_shared<EmbeddedDatabase>(filePath);
  if (QFileInfo(filePath).isDir()) {
    // SQLite reports a folder as a file it cannot open, which reads like a permission problem.
    logOpening(*database, QStringLiteral("a folder has the local store's name: "));
    return {database, {StoreNotice::Kind::folderInTheWay, filePath}};
  }
  if (database->state() == EmbeddedDatabase::State::damaged) {
    logOpening(*database, QStringLiteral("the local store is damaged: "));
    database.reset();  // closed, so the file can move
    return startAfresh(filePath, false);
  }
  if (database->state() == EmbeddedDatabase::State::locked) {
    logOpening(*database,
               database->isOpen()
                   ? QStringLiteral("another program holds the local store locked (read only until it lets go): ")
                   : QStringLiteral("another program holds the local store locked, even for reading: "));
  } else if (database->state() != EmbeddedDatabase::State::ready) {
    logOpening(*database, QStringLiteral("the local store is not writable or open: "));
    if (!existed && !database->isOpen()) removeWhatAFailedFirstOpeningMade(filePath);
  }
  return {database, noticeFor(*database)};
}
