#include "platform/core/detached_task.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/core_log.h"

namespace {
void logUncaught(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception &e) {
    qCWarning(lcPlatformCore).noquote() << QStringLiteral("Uncaught platform error: ") + QString::fromUtf8(e.what());
  } catch (...) {
    // Anything else thrown: nothing to read from it but that it happened.
    qCWarning(lcPlatformCore).noquote() << QStringLiteral("Uncaught platform error: unknown");
  }
}

// A failure goes to whoever still waits for the task; with nobody waiting it is printed.
QCoro::Task<> guarded(QCoro::Task<> task, std::shared_ptr<TaskCompletion> completion) {
  std::exception_ptr failure;
  try {
    co_await task;
  } catch (...) {
    // Any failure: handed to the waiter or printed below.
    failure = std::current_exception();
  }
  const bool waited = completion && !completion->givenUp;
  if (failure && !waited) logUncaught(failure);
  if (completion) {
    if (waited) completion->failure = failure;
    completion->done = true;
    emit completion->finished();
  }
}
}  // namespace

void runDetached(QCoro::Task<> task) { guarded(std::move(task), nullptr); }

QCoro::Task<bool> awaitAtMost(QCoro::Task<> task, int milliseconds) {
  auto completion = std::make_shared<TaskCompletion>();
  guarded(std::move(task), completion);
  if (!completion->done)
    co_await qCoro(completion.get(), &TaskCompletion::finished, std::chrono::milliseconds(Clock::scaled(milliseconds)));
  if (!completion->done) {
    // The task goes on alone; a failure it ends with later is printed, not thrown.
    completion->givenUp = true;
    co_return false;
  }
  if (completion->failure) std::rethrow_exception(completion->failure);
  co_return true;
}

namespace {
struct DestroyedAwaiter {
  QPointer<QObject> object;
  bool await_ready() const noexcept { return object.isNull(); }
  void await_suspend(std::coroutine_handle<> waiting) {
    // Resumed from the event loop, not inside the object's destructor.
    QObject::connect(object.data(), &QObject::destroyed, QCoreApplication::instance(), [waiting] {
      QTimer::singleShot(0, QCoreApplication::instance(), [waiting] { waiting.resume(); });
    });
  }
  void await_resume() const noexcept {}
};
}  // namespace

QCoro::Task<> untilDestroyed(QObject *object) {
  // A named awaiter, not a temporary in the co_await: GCC 12 runs the destructor of a temporary
  // awaiter's members once more than it constructs them, which here released the guard's hold
  // on the object's shared count a second time, after the count was freed.
  DestroyedAwaiter gone{object};
  co_await gone;
}

#include "moc_detached_task.cpp"
