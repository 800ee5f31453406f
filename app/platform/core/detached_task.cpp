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
QCoro::Task<> guarded(QCoro::Task<> task, std::shared_ptr<TaskCompletion> completion) {
  try {
    co_await task;
  } catch (const std::exception &e) {
    qCWarning(lcPlatformCore).noquote() << QStringLiteral("Uncaught platform error: ") + QString::fromUtf8(e.what());
  } catch (...) {
    // Anything else thrown: nothing to read from it but that it happened.
    qCWarning(lcPlatformCore).noquote() << QStringLiteral("Uncaught platform error: unknown");
  }
  if (completion) {
    completion->done = true;
    emit completion->finished();
  }
}
}  // namespace

void runDetached(QCoro::Task<> task) { guarded(std::move(task), nullptr); }

QCoro::Task<bool> awaitAtMost(QCoro::Task<> task, int milliseconds) {
  auto completion = std::make_shared<TaskCompletion>();
  guarded(std::move(task), completion);
  if (completion->done) co_return true;
  co_await qCoro(completion.get(), &TaskCompletion::finished, std::chrono::milliseconds(Clock::scaled(milliseconds)));
  co_return completion->done;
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
