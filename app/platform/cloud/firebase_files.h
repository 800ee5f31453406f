// Stored files of the online cloud over its storage REST interface: uploads in the resumable
// protocol, a chunk at a time, so progress is reported and a cancel stops between chunks
// with nothing stored; a chunk that fails on the way goes on from what the service says it
// holds; the download URL from the object's metadata; removal. Object paths
// are checked (cloud_ids.h) before they reach a URL.
#pragma once
#include <memory>

#include "platform/cloud/cloud_retry.h"
#include "platform/cloud/files.h"
#include "platform/cloud/firebase_endpoints.h"
#include "platform/cloud/firebase_transport.h"

class FirebaseAuth;
class QIODevice;
struct HttpResponse;

class FirebaseFiles : public Files, public std::enable_shared_from_this<FirebaseFiles> {
 public:
  FirebaseFiles(FirebaseEndpoints endpoints, std::shared_ptr<FirebaseAuth> auth);

  UploadTask putBytes(QString objectPath, QByteArray bytes, QString contentType) override;
  UploadTask putFile(QString objectPath, QString localFile, QString contentType) override;
  QCoro::Task<QString> downloadUrl(QString objectPath) override;
  QCoro::Task<> remove(QString objectPath) override;
  std::optional<QString> objectPathOf(const QString &downloadUrl) const override;

  // The bytes of one upload request.
  static constexpr qint64 kChunkBytes = 256 * 1024;

 private:
  UploadTask start(QString objectPath, std::shared_ptr<QIODevice> source, qint64 total, QString contentType);
  // The resumable session's address.
  QCoro::Task<QUrl> startSession(QString objectPath, qint64 total, QString contentType);
  // How many bytes of the upload the service holds (the protocol's "query"); none when it holds
  // the whole file already.
  QCoro::Task<std::optional<qint64>> heldBytes(QUrl session, QString objectPath, qint64 total);
  QCoro::Task<> upload(std::shared_ptr<UploadState> state, QString objectPath, std::shared_ptr<QIODevice> source,
                       qint64 total, QString contentType);
  static QCoro::Task<> cancelSession(std::shared_ptr<FirebaseFiles> self, QUrl session);
  // Sent as firebase_transport.h says; a metadata read, a removal and an upload's status are
  // repeated after any passing failure, a new upload session only where nothing was made.
  QCoro::Task<OnlineAnswer> request(QByteArray method, QUrl url, QByteArray body,
                                    QList<QPair<QByteArray, QByteArray>> headers, QByteArray contentType,
                                    cloud_retry::Repeatable repeatable = cloud_retry::Repeatable::always);

  FirebaseEndpoints endpoints_;
  std::shared_ptr<FirebaseAuth> auth_;
};
