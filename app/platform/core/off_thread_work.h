// Long work off the window's thread: the work runs on a worker of the application's thread pool
// while the window keeps drawing and answering, tells its steps to its progress and stops at
// the first check after the user cancels. The work owns copies of everything it reads and
// touches no widget and no QPixmap (a QImage is fine).
//
//   auto progress = std::make_shared<WorkProgress>();
//   const std::optional<QByteArray> bytes = co_await runOffThread<QByteArray>([rows] { return build(rows); },
//                                                                             progress);
//   if (!bytes) co_return;  // cancelled: nothing was made
//
// A failure of the work reaches the waiting coroutine as the same exception, thrown there.
#pragma once
#include <QtConcurrentRun>
#include <QCoroTask>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/future_result.h"
#include "platform/core/work_progress.h"

namespace off_thread_detail {
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::exception_ptr failure;
};

template <typename T>
Outcome<T> runHere(const std::function<T()> &work, const std::shared_ptr<WorkProgress> &progress) {
  const WorkProgress::OnThisThread current(progress.get());
  Outcome<T> out;
  try {
    WorkProgress::step(WorkProgress::Stage::preparing, 0);  // the work starts (or was cancelled before)
    out.value = work();
  } catch (const WorkCancelled &) {
    // The user's cancel: no value, and nothing to report.
  } catch (...) {
    // Any failure goes back to the waiting thread, which rethrows it to its caller.
    out.failure = std::current_exception();
  }
  return out;
}
}  // namespace off_thread_detail

// Nothing when the user cancelled (before the work ended, or as it ended); the work's value
// otherwise. Without a progress the work runs with one of its own that nobody cancels.
template <typename T>
QCoro::Task<std::optional<T>> runOffThread(std::function<T()> work, std::shared_ptr<WorkProgress> progress = {}) {
  if (!progress) progress = std::make_shared<WorkProgress>();
  off_thread_detail::Outcome<T> outcome =
      co_await futureResult(QtConcurrent::run(&off_thread_detail::runHere<T>, std::move(work), progress));
  if (outcome.failure) std::rethrow_exception(outcome.failure);
  if (progress->isCancelled()) co_return std::nullopt;
  co_return std::move(outcome.value);
}
