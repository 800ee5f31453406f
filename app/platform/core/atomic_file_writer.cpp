#include "platform/core/atomic_file_writer.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr qint64 kPiece = 1 << 16;
// A disk with less than a block free is full for any file.
constexpr qint64 kBlock = 4096;

std::filesystem::path nativePath(const QString &path) { return std::filesystem::path(path.toStdU16String()); }

// Whether the disk holding `folder` has no room left for `bytes` more (or for any more at all).
bool noRoomFor(const QString &folder, qint64 bytes) {
  QStorageInfo storage(folder);
  storage.refresh();
  return storage.isValid() && storage.bytesAvailable() < std::max(bytes, kBlock);
}

bool isDiskFullError(int error) {
#ifdef EDQUOT
  if (error == EDQUOT) return true;
#endif
  return error == ENOSPC;
}

bool syncToDisk(QFile &file) {
#ifdef Q_OS_WIN
  return _commit(file.handle()) == 0;  // the handle is a C runtime descriptor on Windows too
#else
  return ::fsync(file.handle()) == 0;
#endif
}

}  // namespace

QString FileWriteResult::reasonFor(const QString &fileName) const {
  switch (failure) {
    case Failure::diskFull:
      return QStringLiteral(u"القرص ممتلئ، فلم يُكتب الملف %1 ولم يُترك منه ملف ناقص").arg(fileName);
    case Failure::notWritable:
      return QStringLiteral(u"لا يُسمح بكتابة الملف %1 في هذا المجلد").arg(fileName);
    case Failure::none:
    case Failure::other:
      break;
  }
  return QStringLiteral(u"تعذرت كتابة الملف %1").arg(fileName);
}

AtomicFileWriter::AtomicFileWriter(const QString &path) : path_(path) {
  // A link is written through, as an editor would: the file it names takes the new bytes.
  const QFileInfo info(path);
  if (info.isSymLink()) path_ = info.symLinkTarget();
}

AtomicFileWriter::~AtomicFileWriter() { cancel(); }

FileWriteResult AtomicFileWriter::fail(FileWriteResult::Failure failure, const QString &step, const QString &error) {
  cancel();
  result_ = {failure, QStringLiteral("%1 of %2 failed: %3").arg(step, QFileInfo(path_).fileName(), error)};
  return result_;
}

FileWriteResult AtomicFileWriter::failOnFile(const QString &step, qint64 bytesStillToWrite) {
  using Failure = FileWriteResult::Failure;
  const QString folder = QFileInfo(path_).absolutePath();
  Failure failure = Failure::other;
  // Qt reports a write refused for want of space as a resource error; a disk left without room
  // is full whatever the step that met it (opening, syncing).
  if (temporary_.error() == QFileDevice::ResourceError || noRoomFor(folder, bytesStillToWrite)) {
    failure = Failure::diskFull;
  } else if (temporary_.error() == QFileDevice::PermissionsError || !QFileInfo(folder).isWritable()) {
    failure = Failure::notWritable;
  }
  return fail(failure, step, temporary_.errorString());
}

FileWriteResult AtomicFileWriter::open() {
  using Failure = FileWriteResult::Failure;
  if (open_ || !result_.ok()) return result_;
  const QFileInfo target(path_);
  const QString folder = target.absolutePath();
  if (!QFileInfo(folder).isDir()) return fail(Failure::other, QStringLiteral("open"), QStringLiteral("no such folder"));
  if (target.isDir()) return fail(Failure::other, QStringLiteral("open"), QStringLiteral("a folder has that name"));
  if (target.exists() && !target.isWritable())
    return fail(Failure::notWritable, QStringLiteral("open"), QStringLiteral("the file is read-only"));
  // Hidden beside the file, under a name no other writer picks.
  constexpr int kTries = 8;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const QString suffix = QString::number(QRandomGenerator::global()->generate(), 16);
    temporary_.setFileName(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".saving-") + suffix);
    // Unbuffered: every write reaches the file at once and its result is the real one, so no
    // bytes wait for a flush whose failure might go unseen.
    if (temporary_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
      open_ = true;
      if (target.exists()) temporary_.setPermissions(target.permissions());
      return result_;
    }
    if (!temporary_.exists()) break;
  }
  const QString error = temporary_.errorString();
  temporary_.setFileName(QString());  // not ours: never removed
  if (!QFileInfo(folder).isWritable()) return fail(Failure::notWritable, QStringLiteral("open"), error);
  return fail(noRoomFor(folder, 0) ? Failure::diskFull : Failure::other, QStringLiteral("open"), error);
}

FileWriteResult AtomicFileWriter::write(QByteArrayView piece) {
  if (!result_.ok()) return result_;
  if (!open_) return fail(FileWriteResult::Failure::other, QStringLiteral("write"), QStringLiteral("not open"));
  const qint64 size = piece.size();
  if (writeLimit_ && written_ + size > *writeLimit_) {
    temporary_.write(piece.data(), std::max<qint64>(0, *writeLimit_ - written_));
    return fail(FileWriteResult::Failure::diskFull, QStringLiteral("write"), QStringLiteral("the test's disk is full"));
  }
  const qint64 done = temporary_.write(piece.data(), size);
  if (done != size) return failOnFile(QStringLiteral("write"), size - std::max<qint64>(0, done));
  written_ += size;
  return result_;
}

FileWriteResult AtomicFileWriter::commit() {
  using Failure = FileWriteResult::Failure;
  if (!result_.ok()) return result_;
  if (!open_) return fail(Failure::other, QStringLiteral("commit"), QStringLiteral("not open"));
  if (!temporary_.flush()) return failOnFile(QStringLiteral("flush"), 0);
  // A file system that takes bytes now and finds no room for them later says so here.
  if (!syncToDisk(temporary_)) {
    const int error = errno;
    return fail(isDiskFullError(error) ? Failure::diskFull : Failure::other, QStringLiteral("sync"),
                QString::fromLocal8Bit(std::generic_category().message(error)));
  }
  temporary_.close();
  if (temporary_.error() != QFileDevice::NoError) return failOnFile(QStringLiteral("close"), 0);
  std::error_code error;
  std::filesystem::rename(nativePath(temporary_.fileName()), nativePath(path_), error);
  if (error) {
    Failure failure = Failure::other;
    if (error == std::errc::no_space_on_device) failure = Failure::diskFull;
    if (error == std::errc::permission_denied || error == std::errc::read_only_file_system)
      failure = Failure::notWritable;
    return fail(failure, QStringLiteral("rename"), QString::fromLocal8Bit(error.message()));
  }
  open_ = false;
  temporary_.setFileName(QString());
  return result_;
}

void AtomicFileWriter::cancel() {
  if (temporary_.isOpen()) temporary_.close();
  if (!temporary_.fileName().isEmpty()) {
    temporary_.remove();
    temporary_.setFileName(QString());
  }
  open_ = false;
}

FileWriteResult AtomicFileWriter::writeWhole(const QString &path, QByteArrayView bytes,
                                             std::optional<qint64> writeLimitForTesting) {
  AtomicFileWriter writer(path);
  writer.setWriteLimitForTesting(writeLimitForTesting);
  if (FileWriteResult opened = writer.open(); !opened.ok()) return opened;
  for (qint64 at = 0; at < bytes.size(); at += kPiece) {
    if (FileWriteResult written = writer.write(bytes.sliced(at, std::min(kPiece, bytes.size() - at))); !written.ok())
      return written;
  }
  return writer.commit();
}

FileWriteResult AtomicFileWriter::copyWhole(const QString &source, const QString &destination,
                                            std::optional<qint64> writeLimitForTesting) {
  QFile from(source);
  if (!from.open(QIODevice::ReadOnly)) {
    return {FileWriteResult::Failure::other,
            QStringLiteral("reading %1 failed: %2").arg(QFileInfo(source).fileName(), from.errorString())};
  }
  AtomicFileWriter writer(destination);
  writer.setWriteLimitForTesting(writeLimitForTesting);
  if (FileWriteResult opened = writer.open(); !opened.ok()) return opened;
  while (!from.atEnd()) {
    const QByteArray piece = from.read(kPiece);
    if (piece.isEmpty()) {
      writer.cancel();
      return {FileWriteResult::Failure::other,
              QStringLiteral("reading %1 failed: %2").arg(QFileInfo(source).fileName(), from.errorString())};
    }
    if (FileWriteResult written = writer.write(piece); !written.ok()) return written;
  }
  return writer.commit();
}
