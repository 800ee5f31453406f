// Awaiting a QFuture from the UI thread without missing a job that finishes at once: the
// watcher is subscribed before the event loop can deliver its finished call.
#pragma once
#include <QCoroSignal>
#include <QCoroTask>
#include <QFuture>
#include <QFutureWatcher>

template <typename T>
QCoro::Task<T> futureResult(QFuture<T> future) {
  if (!future.isFinished()) {
    QFutureWatcher<T> watcher;
    watcher.setFuture(future);
    if (!future.isFinished() || !watcher.isFinished()) co_await qCoro(&watcher, &QFutureWatcher<T>::finished);
  }
  co_return future.result();
}
