#include "platform/cloud/firebase_files.h"

#include <QBuffer>
#include <QFile>
#include <QUrlQuery>

#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/firebase_auth.h"
#include "platform/cloud/firebase_transport.h"
#include "platform/cloud/firestore_requests.h"
#include "platform/cloud/online_answer.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/http_client.h"
#include "platform/core/json.h"

namespace {

CloudError filesError(const char *code, const QString &message) {
  return CloudError::files(QString::fromLatin1(code), message);
}

// The storage service's answers as the codes callers read words from.
CloudError failure(const HttpResponse &response, const QString &objectPath) {
  if (online_answer::isForeign(response)) return online_answer::foreign(QStringLiteral("files"), response, objectPath);
  if (!response.error.isEmpty() && !response.timedOut && !response.tooLarge)
    return firestore_requests::failure(QStringLiteral("files"), response, objectPath);
  switch (response.status) {
    case 401:
      return filesError("unauthenticated", QStringLiteral("Sign in to reach '%1'.").arg(objectPath));
    case 403:
      return filesError("unauthorized",
                        QStringLiteral("User does not have permission to access '%1'.").arg(objectPath));
    case 404:
      return filesError("object-not-found", QStringLiteral("No object exists at '%1'.").arg(objectPath));
    case 402:
      return filesError("quota-exceeded", QStringLiteral("The storage quota was exceeded for '%1'.").arg(objectPath));
    case 429:
      // Too many requests for now, sent again until the attempts ran out: a rate limit, no want of space.
      return filesError(
          "retry-limit-exceeded",
          QStringLiteral("The storage service is limiting the rate of requests for '%1'.").arg(objectPath));
    case 400:
      return filesError("invalid-argument",
                        QStringLiteral("The storage service refused the request for '%1'.").arg(objectPath));
    default:
      break;
  }
  if (response.status == 0 || response.timedOut || response.status >= 500)
    return firestore_requests::failure(QStringLiteral("files"), response, objectPath);
  return filesError(
      "unknown", QStringLiteral("The storage service answered HTTP %1 for '%2'.").arg(response.status).arg(objectPath));
}

CloudError failure(const OnlineAnswer &answer, const QString &objectPath) {
  return failure(static_cast<const HttpResponse &>(answer), objectPath).withAskedWait(answer.askedWaitSeconds);
}

// The object's metadata in an answer, when it is the service's and names this object.
std::optional<Json> metadataOf(const HttpResponse &answer, const QString &objectPath) {
  std::optional<Json> metadata = online_answer::object(answer);
  if (!metadata || json::string(*metadata, "name") != objectPath) return std::nullopt;
  return metadata;
}

void checkPath(const QString &objectPath) {
  const QString problem = cloud_ids::objectPathProblem(objectPath);
  if (!problem.isEmpty()) throw filesError("invalid-argument", problem);
}

const QByteArray kStoragePost = "POST";
const QByteArray kStorageGet = "GET";

}  // namespace

// Tells the service to drop a session whose upload was canceled; nothing waits for it.
QCoro::Task<> FirebaseFiles::cancelSession(std::shared_ptr<FirebaseFiles> self, QUrl session) {
  const QList<QPair<QByteArray, QByteArray>> headers = {{"X-Goog-Upload-Command", "cancel"}};
  const QByteArray nothing("");
  co_await self->request(kStoragePost, session, nothing, headers, nothing);
}

FirebaseFiles::FirebaseFiles(FirebaseEndpoints endpoints, std::shared_ptr<FirebaseAuth> auth)
    : endpoints_(std::move(endpoints)), auth_(std::move(auth)) {}

QCoro::Task<OnlineAnswer> FirebaseFiles::request(QByteArray method, QUrl url, QByteArray body,
                                                 QList<QPair<QByteArray, QByteArray>> headers, QByteArray contentType,
                                                 cloud_retry::Repeatable repeatable) {
  if (!endpoints_.problem.isEmpty()) throw filesError("unavailable", endpoints_.problem);
  if (contentType.isEmpty() && !body.isNull()) contentType = "application/octet-stream";
  OnlineCall call;
  call.build = [method = std::move(method), url = std::move(url), body = std::move(body), headers = std::move(headers),
                contentType = std::move(contentType)](const QString &token) {
    OnlineRequest request{method, url, body, contentType, headers};
    if (!token.isEmpty()) request.headers.append({"Authorization", "Firebase " + token.toUtf8()});
    return request;
  };
  call.retry.repeatable = repeatable;
  call.deadlineMs = endpoints_.timeoutMs;
  call.maxBytes = 1024 * 1024;
  call.session = auth_;
  co_return co_await firebase_transport::send(std::move(call));
}

UploadTask FirebaseFiles::putBytes(QString objectPath, QByteArray bytes, QString contentType) {
  const qint64 total = bytes.size();
  auto buffer = std::make_shared<QBuffer>();
  buffer->setData(bytes);
  buffer->open(QIODevice::ReadOnly);
  return start(std::move(objectPath), buffer, total, std::move(contentType));
}

UploadTask FirebaseFiles::putFile(QString objectPath, QString localFile, QString contentType) {
  auto file = std::make_shared<QFile>(localFile);
  if (!file->open(QIODevice::ReadOnly)) {
    return UploadTask::failed(
        filesError("invalid-argument", QStringLiteral("The file to upload cannot be read: ") + file->errorString()));
  }
  const qint64 total = file->size();
  return start(std::move(objectPath), file, total, std::move(contentType));
}

UploadTask FirebaseFiles::start(QString objectPath, std::shared_ptr<QIODevice> source, qint64 total,
                                QString contentType) {
  const QString problem = cloud_ids::objectPathProblem(objectPath);
  if (!problem.isEmpty()) return UploadTask::failed(filesError("invalid-argument", problem));
  auto state = std::make_shared<UploadState>();
  runDetached(upload(state, std::move(objectPath), std::move(source), total, std::move(contentType)));
  return UploadTask(state);
}

QCoro::Task<QUrl> FirebaseFiles::startSession(QString objectPath, qint64 total, QString contentType) {
  const auto self = shared_from_this();
  const Json metadata{{"name", json::toStd(objectPath)}, {"contentType", json::toStd(contentType)}};
  const QList<QPair<QByteArray, QByteArray>> startHeaders = {
      {"X-Goog-Upload-Protocol", "resumable"},
      {"X-Goog-Upload-Command", "start"},
      {"X-Goog-Upload-Header-Content-Length", QByteArray::number(total)},
      {"X-Goog-Upload-Header-Content-Type", contentType.toUtf8()}};
  const QByteArray metadataType = "application/json; charset=utf-8";
  const QUrl startUrl = endpoints_.uploads(objectPath);
  const QByteArray metadataText = json::dump(metadata);
  // A session started twice leaves one unused, which the service drops: it is started again.
  const OnlineAnswer started = co_await request(kStoragePost, startUrl, metadataText, startHeaders, metadataType);
  if (!started.ok()) throw failure(started, objectPath);
  if (online_answer::isForeign(started) || started.header("X-Goog-Upload-URL").isEmpty())
    throw online_answer::foreign(QStringLiteral("files"), started, objectPath);
  const QUrl session = QUrl::fromEncoded(started.header("X-Goog-Upload-URL"));
  // The session must continue where it began: an answer pointing elsewhere is refused.
  if (!session.isValid() || session.host() != endpoints_.storage.host() ||
      session.port() != endpoints_.storage.port() || session.scheme() != endpoints_.storage.scheme()) {
    throw filesError("unknown", QStringLiteral("The storage service gave no upload address for '%1'.").arg(objectPath));
  }
  co_return session;
}

QCoro::Task<std::optional<qint64>> FirebaseFiles::heldBytes(QUrl session, QString objectPath, qint64 total) {
  const auto self = shared_from_this();
  const QList<QPair<QByteArray, QByteArray>> queryHeaders = {{"X-Goog-Upload-Command", "query"}};
  const QByteArray nothing("");
  const OnlineAnswer status = co_await request(kStoragePost, session, nothing, queryHeaders, nothing);
  if (!status.ok()) throw failure(status, objectPath);
  const QByteArray state = status.header("X-Goog-Upload-Status");
  if (online_answer::isForeign(status) || state.isEmpty())
    throw online_answer::foreign(QStringLiteral("files"), status, objectPath);
  // Finalised: the last part arrived and only its answer was lost.
  if (state == "final") co_return std::nullopt;
  bool known = false;
  const qint64 received = status.header("X-Goog-Upload-Size-Received").toLongLong(&known);
  if (state != "active" || !known || received < 0 || received > total) {
    throw filesError("unknown", QStringLiteral("The storage service dropped the upload of '%1'.").arg(objectPath));
  }
  co_return received;
}

namespace {
bool partTaken(const HttpResponse &sent, bool last, const QString &objectPath, qint64 total) {
  const QByteArray state = sent.header("X-Goog-Upload-Status");
  if (!last) return state == "active";
  const std::optional<Json> metadata = metadataOf(sent, objectPath);
  return state == "final" && metadata && json::string(*metadata, "size") == QString::number(total);
}

// A part that failed on the way, or that the service refused at its offset (the network's own
// resending of a part cut off arrives where the service already holds more), may have reached
// the service in part: the upload asks what it holds. A refusal by the rules, an upload the
// service no longer knows or a token it does not take ends the upload.
bool partMayResume(const HttpResponse &sent) {
  return !sent.timedOut && sent.status != 401 && sent.status != 403 && sent.status != 404;
}
}  // namespace

QCoro::Task<> FirebaseFiles::upload(std::shared_ptr<UploadState> state, QString objectPath,
                                    std::shared_ptr<QIODevice> source, qint64 total, QString contentType) {
  const auto self = shared_from_this();
  try {
    const QUrl session = co_await startSession(objectPath, total, contentType);
    qint64 offset = 0;
    int failuresInARow = 0;
    for (;;) {
      if (state->cancelRequested()) {
        runDetached(cancelSession(self, session));
        throw filesError("canceled", QStringLiteral("The upload of '%1' was canceled.").arg(objectPath));
      }
      if (!source->seek(offset))
        throw filesError("unknown", QStringLiteral("The file to upload cannot be read again: ") + objectPath);
      const QByteArray chunk = source->read(kChunkBytes);
      const bool last = offset + chunk.size() >= total || chunk.isEmpty();
      const QList<QPair<QByteArray, QByteArray>> chunkHeaders = {
          {"X-Goog-Upload-Command", last ? QByteArray("upload, finalize") : QByteArray("upload")},
          {"X-Goog-Upload-Offset", QByteArray::number(offset)}};
      const QByteArray payload = chunk.isNull() ? QByteArray("") : chunk;
      const QByteArray chunkType = "application/octet-stream";
      const OnlineAnswer sent =
          co_await request(kStoragePost, session, payload, chunkHeaders, chunkType, cloud_retry::Repeatable::never);
      // A part is taken when the service says where the upload stands; the last one only with the
      // stored object's metadata, so a page in their place is never an upload.
      if (sent.ok() && !partTaken(sent, last, objectPath, total))
        throw online_answer::foreign(QStringLiteral("files"), sent, objectPath);
      if (sent.ok()) {
        failuresInARow = 0;
        offset += chunk.size();
        state->reportProgress(offset, total);
        if (last) break;
        continue;
      }
      if (!partMayResume(sent) || ++failuresInARow >= cloud_retry::kMostAttempts) throw failure(sent, objectPath);
      co_await Clock::sleep(cloud_retry::waitBeforeRepeatMs(failuresInARow));
      // The upload goes on from what the service holds, which may be part of what was sent.
      const std::optional<qint64> held = co_await heldBytes(session, objectPath, total);
      if (!held) {
        state->reportProgress(total, total);
        break;
      }
      offset = *held;
      state->reportProgress(offset, total);
    }
    state->succeed();
  } catch (const CloudError &error) {
    state->fail(error);
  }
}

QCoro::Task<QString> FirebaseFiles::downloadUrl(QString objectPath) {
  checkPath(objectPath);
  const auto self = shared_from_this();
  const QUrl metadataUrl = endpoints_.object(objectPath);
  const QList<QPair<QByteArray, QByteArray>> noHeaders;
  const QByteArray noBody;
  const OnlineAnswer response = co_await request(kStorageGet, metadataUrl, noBody, noHeaders, noBody);
  if (!response.ok()) throw failure(response, objectPath);
  const std::optional<Json> found = metadataOf(response, objectPath);
  if (!found) throw online_answer::foreign(QStringLiteral("files"), response, objectPath);
  const Json &metadata = *found;
  const QString token = json::string(metadata, "downloadTokens").section(QLatin1Char(','), 0, 0);
  QUrl url = endpoints_.object(objectPath);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("alt"), QStringLiteral("media"));
  if (!token.isEmpty())
    query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
  url.setQuery(query);
  co_return QString::fromUtf8(url.toEncoded());
}

std::optional<QString> FirebaseFiles::objectPathOf(const QString &downloadUrl) const {
  const QUrl url = QUrl::fromEncoded(downloadUrl.toUtf8(), QUrl::StrictMode);
  const QUrl objects = endpoints_.object(QString());
  if (!url.isValid() || url.scheme() != objects.scheme() || url.host() != objects.host() ||
      url.port() != objects.port())
    return std::nullopt;
  const QString path = url.path(QUrl::FullyEncoded);
  const QString prefix = objects.path(QUrl::FullyEncoded);
  // The object's name is the one encoded segment after ".../o/".
  if (!path.startsWith(prefix) || path.size() == prefix.size() || path.indexOf(QLatin1Char('/'), prefix.size()) >= 0)
    return std::nullopt;
  return QUrl::fromPercentEncoding(path.mid(prefix.size()).toLatin1());
}

QCoro::Task<> FirebaseFiles::remove(QString objectPath) {
  checkPath(objectPath);
  const auto self = shared_from_this();
  const QByteArray method = "DELETE";
  const QUrl url = endpoints_.object(objectPath);
  const QList<QPair<QByteArray, QByteArray>> noHeaders;
  const QByteArray noBody;
  const OnlineAnswer response =
      co_await request(method, url, noBody, noHeaders, noBody, cloud_retry::Repeatable::ifNotApplied);
  if (response.ok() && online_answer::isForeign(response))
    throw online_answer::foreign(QStringLiteral("files"), response, objectPath);
  if (response.ok()) co_return;
  if (!(response.attempts > 0 && cloud_retry::outcomeUnknown(response))) throw failure(response, objectPath);
  // The answer was lost: the object may be gone already. Its metadata says whether it is.
  const OnlineAnswer after = co_await request(kStorageGet, url, noBody, noHeaders, noBody);
  if (after.status == 404 && after.error.isEmpty() && !online_answer::isForeign(after)) co_return;
  throw filesError("outcome-unknown",
                   QStringLiteral("The storage service's answer to removing '%1' was lost.").arg(objectPath));
}
