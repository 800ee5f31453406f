#include "platform/cloud/firebase_files.h"

#include <QBuffer>
#include <QFile>
#include <QUrlQuery>

#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/firebase_auth.h"
#include "platform/cloud/firestore_requests.h"
#include "platform/core/detached_task.h"
#include "platform/core/http_client.h"
#include "platform/core/json.h"

namespace {

CloudError filesError(const char *code, const QString &message) {
  return CloudError::files(QString::fromLatin1(code), message);
}

// The storage service's answers as the codes callers read words from.
CloudError failure(const HttpResponse &response, const QString &objectPath) {
  switch (response.status) {
    case 401:
      return filesError("unauthenticated", QStringLiteral("Sign in to reach '%1'.").arg(objectPath));
    case 403:
      return filesError("unauthorized",
                        QStringLiteral("User does not have permission to access '%1'.").arg(objectPath));
    case 404:
      return filesError("object-not-found", QStringLiteral("No object exists at '%1'.").arg(objectPath));
    case 429:
      return filesError("quota-exceeded", QStringLiteral("The storage quota was exceeded for '%1'.").arg(objectPath));
    case 400:
      return filesError("invalid-argument",
                        QStringLiteral("The storage service refused the request for '%1'.").arg(objectPath));
    default:
      break;
  }
  if (response.status == 0 || response.timedOut)
    return firestore_requests::failure(QStringLiteral("files"), response, objectPath);
  return filesError(
      "unknown", QStringLiteral("The storage service answered HTTP %1 for '%2'.").arg(response.status).arg(objectPath));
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

QCoro::Task<HttpResponse> FirebaseFiles::request(QByteArray method, QUrl url, QByteArray body,
                                                 QList<QPair<QByteArray, QByteArray>> headers, QByteArray contentType) {
  if (!endpoints_.problem.isEmpty()) throw filesError("unavailable", endpoints_.problem);
  HttpRequestOptions options;
  options.timeoutMs = endpoints_.timeoutMs;
  options.maxBytes = 1024 * 1024;
  options.headers = std::move(headers);
  const QString token = co_await auth_->idToken();
  if (!token.isEmpty()) options.headers.append({"Authorization", "Firebase " + token.toUtf8()});
  if (contentType.isEmpty() && !body.isNull()) contentType = "application/octet-stream";
  co_return co_await HttpClient::send(std::move(method), std::move(url), std::move(body), std::move(contentType),
                                      options);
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

QCoro::Task<> FirebaseFiles::upload(std::shared_ptr<UploadState> state, QString objectPath,
                                    std::shared_ptr<QIODevice> source, qint64 total, QString contentType) {
  const auto self = shared_from_this();
  try {
    const Json metadata{{"name", json::toStd(objectPath)}, {"contentType", json::toStd(contentType)}};
    const QList<QPair<QByteArray, QByteArray>> startHeaders = {
        {"X-Goog-Upload-Protocol", "resumable"},
        {"X-Goog-Upload-Command", "start"},
        {"X-Goog-Upload-Header-Content-Length", QByteArray::number(total)},
        {"X-Goog-Upload-Header-Content-Type", contentType.toUtf8()}};
    const QByteArray metadataType = "application/json; charset=utf-8";
    const QUrl startUrl = endpoints_.uploads(objectPath);
    const QByteArray metadataText = json::dump(metadata);
    const HttpResponse started = co_await request(kStoragePost, startUrl, metadataText, startHeaders, metadataType);
    if (!started.ok()) throw failure(started, objectPath);
    const QUrl session = QUrl::fromEncoded(started.header("X-Goog-Upload-URL"));
    // The session must continue where it began: an answer pointing elsewhere is refused.
    if (!session.isValid() || session.host() != endpoints_.storage.host() ||
        session.port() != endpoints_.storage.port() || session.scheme() != endpoints_.storage.scheme()) {
      throw filesError("unknown",
                       QStringLiteral("The storage service gave no upload address for '%1'.").arg(objectPath));
    }
    qint64 offset = 0;
    for (;;) {
      if (state->cancelRequested()) {
        runDetached(cancelSession(self, session));
        throw filesError("canceled", QStringLiteral("The upload of '%1' was canceled.").arg(objectPath));
      }
      const QByteArray chunk = source->read(kChunkBytes);
      const bool last = offset + chunk.size() >= total || chunk.isEmpty();
      const QList<QPair<QByteArray, QByteArray>> chunkHeaders = {
          {"X-Goog-Upload-Command", last ? QByteArray("upload, finalize") : QByteArray("upload")},
          {"X-Goog-Upload-Offset", QByteArray::number(offset)}};
      const QByteArray payload = chunk.isNull() ? QByteArray("") : chunk;
      const QByteArray chunkType = "application/octet-stream";
      const HttpResponse sent = co_await request(kStoragePost, session, payload, chunkHeaders, chunkType);
      if (!sent.ok()) throw failure(sent, objectPath);
      offset += chunk.size();
      state->reportProgress(offset, total);
      if (last) break;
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
  const HttpResponse response = co_await request(kStorageGet, metadataUrl, noBody, noHeaders, noBody);
  if (!response.ok()) throw failure(response, objectPath);
  const Json metadata = response.json().value_or(Json::object());
  const QString token = json::string(metadata, "downloadTokens").section(QLatin1Char(','), 0, 0);
  QUrl url = endpoints_.object(objectPath);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("alt"), QStringLiteral("media"));
  if (!token.isEmpty())
    query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
  url.setQuery(query);
  co_return QString::fromUtf8(url.toEncoded());
}

QCoro::Task<> FirebaseFiles::remove(QString objectPath) {
  checkPath(objectPath);
  const auto self = shared_from_this();
  const QByteArray method = "DELETE";
  const QUrl url = endpoints_.object(objectPath);
  const QList<QPair<QByteArray, QByteArray>> noHeaders;
  const QByteArray noBody;
  const HttpResponse response = co_await request(method, url, noBody, noHeaders, noBody);
  if (!response.ok()) throw failure(response, objectPath);
}
