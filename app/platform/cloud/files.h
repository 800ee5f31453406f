// Stored files: put bytes or a local file at an object path with a content type, as a task
// that reports progress and can be awaited with a time-out or cancelled; the download URL of
// a stored object and the object a download URL names; removal. Failures are CloudError with service "files" and codes
// such as "unauthorized" (its text also says "permission"), "object-not-found", "invalid-argument", "canceled" and
// "timeout" (an await that ran out of time; the upload itself goes on).
//
//   UploadTask task = Cloud::files().putBytes("teachers/u1/avatar/1.jpg", bytes, "image/jpeg");
//   task.onProgress(this, [](qint64 sent, qint64 total) { ... });
//   co_await task.result(4000);
//   QString url = co_await Cloud::files().downloadUrl("teachers/u1/avatar/1.jpg");
#pragma once
#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "platform/cloud/cloud_error.h"

// The shared state of one upload; backends drive it, UploadTask reads it.
class UploadState : public QObject {
  Q_OBJECT
 public:
  enum class Phase { running, succeeded, failed, canceled };

  Phase phase() const { return phase_; }
  qint64 bytesSent() const { return sent_; }
  qint64 totalBytes() const { return total_; }
  const std::optional<CloudError> &error() const { return error_; }
  bool isFinished() const { return phase_ != Phase::running; }
  bool cancelRequested() const { return cancelRequested_; }
  void requestCancel() { cancelRequested_ = true; }

  // For backends.
  void reportProgress(qint64 sent, qint64 total);
  void succeed();
  void fail(const CloudError &error);

 signals:
  void progress(qint64 sent, qint64 total);
  void finished();

 private:
  Phase phase_ = Phase::running;
  qint64 sent_ = 0;
  qint64 total_ = 0;
  bool cancelRequested_ = false;
  std::optional<CloudError> error_;
};

class UploadTask {
 public:
  explicit UploadTask(std::shared_ptr<UploadState> state) : state_(std::move(state)) {}
  // An upload refused before it began (a bad path, a file that cannot be read).
  static UploadTask failed(const CloudError &error);

  // Progress events on the context's event loop, as (bytes sent, total bytes).
  void onProgress(QObject *context, std::function<void(qint64 sent, qint64 total)> fn) const;
  // Stops the upload; nothing is stored and result() fails with "canceled".
  void cancel() const { state_->requestCancel(); }
  // Completes when the object is stored; timeoutMs < 0 waits without limit.
  QCoro::Task<> result(int timeoutMs = -1) const;

  const UploadState &state() const { return *state_; }

 private:
  std::shared_ptr<UploadState> state_;
};

class Files {
 public:
  virtual ~Files() = default;

  virtual UploadTask putBytes(QString objectPath, QByteArray bytes, QString contentType) = 0;
  virtual UploadTask putFile(QString objectPath, QString localFile, QString contentType) = 0;
  virtual QCoro::Task<QString> downloadUrl(QString objectPath) = 0;
  virtual QCoro::Task<> remove(QString objectPath) = 0;
  // The object path that a download URL of this store names; none for any other address.
  virtual std::optional<QString> objectPathOf(const QString &downloadUrl) const = 0;
};
