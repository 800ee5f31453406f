#include "platform/cloud/files.h"

#include <QCoroSignal>
#include <QPointer>

void UploadState::reportProgress(qint64 sent, qint64 total) {
  sent_ = sent;
  total_ = total;
  emit progress(sent, total);
}

void UploadState::succeed() {
  phase_ = Phase::succeeded;
  emit finished();
}

void UploadState::fail(const CloudError &error) {
  phase_ = error.code() == QLatin1String("canceled") ? Phase::canceled : Phase::failed;
  error_ = error;
  emit finished();
}

UploadTask UploadTask::failed(const CloudError &error) {
  auto state = std::make_shared<UploadState>();
  state->fail(error);
  return UploadTask(state);
}

void UploadTask::onProgress(QObject *context, std::function<void(qint64, qint64)> fn) const {
  QObject::connect(state_.get(), &UploadState::progress, context ? context : state_.get(), std::move(fn));
}

QCoro::Task<> UploadTask::result(int timeoutMs) const {
  std::shared_ptr<UploadState> state = state_;
  if (!state->isFinished()) {
    co_await qCoro(state.get(), &UploadState::finished, std::chrono::milliseconds(timeoutMs));
  }
  if (!state->isFinished()) {
    throw CloudError::files(QStringLiteral("timeout"),
                            QStringLiteral("The upload did not finish within %1 ms.").arg(timeoutMs));
  }
  if (state->error()) throw *state->error();
}

#include "moc_files.cpp"
