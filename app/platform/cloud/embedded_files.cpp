/*
 * Stores uploaded objects as files under a root folder and keeps a database row with the content
 * type and size of each. An upload is checked against the path rules, the access rules and its
 * leading bytes, then copied in chunks over turns of the event loop; the row is written only after
 * the file is committed. An object counts as present only when both its row and its file exist,
 * and uploads, downloads and removals all rely on that test.
 */
#include "platform/cloud/embedded_files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/file_content.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/folders.h"

namespace {
const QString kFilesService = QStringLiteral("files");

// State of one running upload, kept alive by the shared pointer that each queued step captures.
// The sent count runs from 0 up to total, the size fixed when the upload began.
struct UploadJob {
  std::shared_ptr<UploadState> state;
  std::unique_ptr<QIODevice> source;
  std::unique_ptr<AtomicFileWriter> target;
  qint64 total = 0;
  qint64 sent = 0;
  std::function<void()> onStored;
};

// A file that could not be stored: a full disk has the code of a storage without room.
CloudError notStored(const FileWriteResult &result) {
  return CloudError::files(result.diskFull() ? QStringLiteral("quota-exceeded") : QStringLiteral("unknown"),
                           QStringLiteral("The file could not be stored: ") + result.detail);
}

// Moves one chunk and queues itself again until all bytes are written, then commits the file,
// records the row and reports success, in that order. For example, 614400 bytes go as 262144,
// 262144 and 90112: after the second chunk 524288 is still below the total, and the third leads
// straight to the commit. An empty upload passes through once with an empty chunk and is committed
// as well.
void step(const std::shared_ptr<UploadJob> &job) {
  UploadState &state = *job->state;
  // Cancellation is looked at once per turn, before the next read. The writer is dropped without a
  // commit before the failure is reported.
  if (state.cancelRequested()) {
    job->target.reset();
    state.fail(CloudError::files(QStringLiteral("canceled"), QStringLiteral("User canceled the upload/download.")));
    return;
  }
  const QByteArray chunk = job->source->read(EmbeddedFiles::kChunkBytes);
  // An empty read is an error only while bytes are still owed; with a total of 0 it is the normal
  // case.
  if (chunk.isEmpty() && job->sent < job->total) {
    job->target.reset();
    state.fail(CloudError::files(QStringLiteral("unknown"),
                                 QStringLiteral("The file could not be stored: the source ended early")));
    return;
  }
  if (const FileWriteResult written = job->target->write(chunk); !written.ok()) {
    state.fail(notStored(written));
    return;
  }
  job->sent += chunk.size();
  state.reportProgress(job->sent, job->total);
  if (job->sent < job->total && !chunk.isEmpty()) {
    // Going back to the event loop between chunks lets a cancel request arrive before the next
    // one.
    QTimer::singleShot(0, QCoreApplication::instance(), [job] { step(job); });
    return;
  }
  if (const FileWriteResult committed = job->target->commit(); !committed.ok()) {
    state.fail(notStored(committed));
    return;
  }
  // The row comes after the commit, so it never announces a file that was not stored. If writing
  // it fails, the upload fails too, although the file is already in place.
  try {
    job->onStored();
  } catch (const CloudError &error) {
    state.fail(error);
    return;
  }
  state.succeed();
}

}  // namespace

EmbeddedFiles::EmbeddedFiles(std::shared_ptr<EmbeddedDatabase> database, QString rootFolder)
    : db_(std::move(database)), root_(std::move(rootFolder)) {}

// An absolute objectPath would replace the root and ".." parts are resolved, so the result can lie
// outside the root; check() tests for that.
QString EmbeddedFiles::localPath(const QString &objectPath) const {
  return QDir::cleanPath(QDir(root_).absoluteFilePath(objectPath));
}

// Answers from the row, but gives nothing when the file behind it is gone, so a later upload to
// that path is judged as a create and not as an update.
std::optional<Json> EmbeddedFiles::metadata(const QString &objectPath) {
  QSqlQuery row =
      db_->run(kFilesService, QStringLiteral("SELECT content_type, size FROM files WHERE path = ?"), {objectPath});
  if (!row.next()) {
    // next() returns false both for no row and for a failed read, so the query is checked before
    // the object is reported absent.
    EmbeddedDatabase::checkRead(row, kFilesService);
    return std::nullopt;
  }
  if (!QFileInfo::exists(localPath(objectPath))) return std::nullopt;
  return Json{{"contentType", json::toStd(row.value(0).toString())}, {"size", row.value(1).toLongLong()}};
}

void EmbeddedFiles::check(const QString &objectPath, RuleRequest::Operation operation,
                          const std::optional<Json> &newData) {
  const QString problem = cloud_ids::objectPathProblem(objectPath);
  // The closing slash keeps a sibling folder out: with root "/data/files", the path
  // "/data/files2/a" does not start with "/data/files/".
  const QString root = QDir::cleanPath(QDir(root_).absolutePath()) + QLatin1Char('/');
  // The second test guards the folder even if the path rules above were to miss a form.
  if (!problem.isEmpty() || !localPath(objectPath).startsWith(root)) {
    throw CloudError::files(QStringLiteral("invalid-argument"),
                            problem.isEmpty() ? QStringLiteral("invalid object path") : problem);
  }
  // The signed-in user is read from the database object at each call, and oldData is empty when no
  // object is stored at the path.
  RuleRequest request{.resource = RuleRequest::Resource::file,
                      .operation = operation,
                      .uid = db_->signedInUid,
                      .anonymous = db_->signedInAnonymously,
                      .emailVerified = db_->signedInVerified,
                      .path = objectPath,
                      .oldData = metadata(objectPath),
                      .newData = newData,
                      .readStored = readDocument_};
  if (!CloudRules::allows(request)) {
    throw CloudError::files(QStringLiteral("unauthorized"),
                            QStringLiteral("User does not have permission to access '%1'.").arg(objectPath));
  }
}

// Common path of both uploads. Problems found here come back as an already failed task instead of
// an exception, and nothing is written until the rules and the content test have passed.
UploadTask EmbeddedFiles::start(const QString &objectPath, std::unique_ptr<QIODevice> source, qint64 total,
                                const QString &contentType) {
  try {
    const Json newData{{"contentType", json::toStd(contentType)}, {"size", total}};
    const std::optional<Json> old = metadata(objectPath);
    check(objectPath, old ? RuleRequest::Operation::update : RuleRequest::Operation::create, newData);
  } catch (const CloudError &error) {
    return UploadTask::failed(error);
  }
  // The rules see only the declared type; on this machine the store also reads the bytes.
  if (!file_content::matchesDeclaredType(source->peek(file_content::kHeadBytes), contentType)) {
    return UploadTask::failed(
        CloudError::files(QStringLiteral("invalid-argument"),
                          QStringLiteral("The file's content is not of its declared type '%1'.").arg(contentType)));
  }
  const QString target = localPath(objectPath);
  Folders::ensure(QFileInfo(target).absolutePath());
  auto job = std::make_shared<UploadJob>();
  job->state = std::make_shared<UploadState>();
  job->source = std::move(source);
  job->target = std::make_unique<AtomicFileWriter>(target);
  job->total = total;
  if (const FileWriteResult opened = job->target->open(); !opened.ok()) return UploadTask::failed(notStored(opened));
  // The callback holds the database itself and not this object, so an upload can finish after this
  // EmbeddedFiles is gone.
  std::shared_ptr<EmbeddedDatabase> db = db_;
  job->onStored = [db, objectPath, contentType, total] {
    db->run(kFilesService,
            QStringLiteral("INSERT OR REPLACE INTO files (path, content_type, size, update_time) VALUES (?, ?, ?, ?)"),
            {objectPath, contentType, total, Timestamp::now().microsSinceEpoch()});
  };
  UploadTask task(job->state);
  // The first step waits for a later turn of the event loop, so the caller has the task in hand
  // before any progress or result is reported.
  QTimer::singleShot(0, QCoreApplication::instance(), [job] { step(job); });
  return task;
}

UploadTask EmbeddedFiles::putBytes(QString objectPath, QByteArray bytes, QString contentType) {
  const qint64 total = bytes.size();
  auto buffer = std::make_unique<QBuffer>();
  // The data must be set before open(), since QBuffer ignores setData() while it is open.
  buffer->setData(bytes);
  buffer->open(QIODevice::ReadOnly);
  return start(objectPath, std::move(buffer), total, contentType);
}

UploadTask EmbeddedFiles::putFile(QString objectPath, QString localFile, QString contentType) {
  auto file = std::make_unique<QFile>(localFile);
  if (!file->open(QIODevice::ReadOnly)) {
    return UploadTask::failed(CloudError::files(QStringLiteral("invalid-argument"),
                                                QStringLiteral("The local file cannot be read: ") + localFile));
  }
  // The size is taken once; if the file turns out shorter while it is copied, step() fails the
  // upload.
  const qint64 total = file->size();
  return start(objectPath, std::move(file), total, contentType);
}

QCoro::Task<QString> EmbeddedFiles::downloadUrl(QString objectPath) {
  // The rules are asked before existence, so a caller they refuse gets "unauthorized" whether or
  // not the object exists. Errors thrown here reach the caller when it awaits the task.
  check(objectPath, RuleRequest::Operation::get);
  if (!metadata(objectPath)) {
    throw CloudError::files(QStringLiteral("object-not-found"),
                            QStringLiteral("No object exists at the desired reference: ") + objectPath);
  }
  co_return QUrl::fromLocalFile(localPath(objectPath)).toString();
}

std::optional<QString> EmbeddedFiles::objectPathOf(const QString &downloadUrl) const {
  const QUrl url(downloadUrl);
  if (!url.isLocalFile()) return std::nullopt;
  const QString root = QDir::cleanPath(QDir(root_).absolutePath()) + QLatin1Char('/');
  const QString local = QDir::cleanPath(url.toLocalFile());
  if (!local.startsWith(root) || local.size() == root.size()) return std::nullopt;
  return local.mid(root.size());
}

QCoro::Task<> EmbeddedFiles::remove(QString objectPath) {
  check(objectPath, RuleRequest::Operation::remove);
  if (!metadata(objectPath)) {
    throw CloudError::files(QStringLiteral("object-not-found"),
                            QStringLiteral("No object exists at the desired reference: ") + objectPath);
  }
  QFile file(localPath(objectPath));
  // A failed remove() is accepted if the file no longer exists, because the wanted state is
  // reached. The row goes last; should deleting it fail, metadata() still treats the object as
  // absent.
  if (!file.remove() && file.exists()) {
    // The object stays listed, as it stays on disk: a removal that did not happen is not
    // reported as done.
    throw CloudError::files(QStringLiteral("unknown"),
                            QStringLiteral("The file could not be removed: ") + file.errorString());
  }
  db_->run(kFilesService, QStringLiteral("DELETE FROM files WHERE path = ?"), {objectPath});
  co_return;
}
