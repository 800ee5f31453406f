// A wait on slow outside work (an AI answer, a reading of a picture) that the user can end: what
// is awaited, the longest it may take, the seconds gone so far, and "إلغاء". The wait is an
// object of the screen, so a screen that rebuilds its controls keeps it; each rebuild places a new
// view of it (`newView`), which shows itself only while the wait runs.
//
//   const std::optional<Answer> answer = co_await awaitCancellable(&wait_, text, 28000, ask(...));
//   if (!answer) co_return;  // cancelled: nothing changes
//
// Cancelling does not stop the work itself: it ends by its own time-out and what it gives then
// is dropped. The awaiting screen resumes at once.
#pragma once
#include <QCoroSignal>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include "platform/core/detached_task.h"

class QWidget;

class CancellableWait : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  bool isRunning() const { return running_; }
  const QString &what() const { return what_; }
  int mostMs() const { return mostMs_; }
  // "جارٍ الصياغة... قد يستغرق ذلك حتى 28 ثانية (مضت 3 ثوانٍ)".
  QString statusText() const;

  // From now on the wait runs: the ticket of this run, or nothing when a run is under way (it
  // is not started twice).
  std::optional<int> start(const QString &what, int mostMs);
  // Whether the run of that ticket is still under way (not cancelled, not followed by another).
  bool runs(int ticket) const { return running_ && ticket == ticket_; }
  // The user ends the wait: its awaiting screen resumes with nothing.
  void cancel();
  // The work of that run ended by itself.
  void finish(int ticket);

  // A row to place under what started the wait: an endless bar, the status line (refreshed
  // every second) and the cancel button; hidden while the wait does not run.
  QWidget *newView(QWidget *parent);

  // What the snack bar says after a cancel.
  static QString cancelledMessage();

 signals:
  void started();
  void cancelled();
  void finished();
  // After each of the three: what follows the wait (a button's label, a rebuilt row) follows it.
  void changed();

 private:
  bool running_ = false;
  int ticket_ = 0;
  QString what_;
  int mostMs_ = 0;
  QElapsedTimer clock_;
};

namespace cancellable_wait_detail {
template <typename T>
struct Race {
  std::optional<T> result;
  std::exception_ptr failure;
  TaskCompletion settled;
};

template <typename T>
QCoro::Task<> runInto(QCoro::Task<T> work, std::shared_ptr<Race<T>> race) {
  try {
    race->result = co_await std::move(work);
  } catch (...) {
    // Any failure belongs to the waiter, which rethrows it; a dropped wait drops it with the result.
    race->failure = std::current_exception();
  }
  race->settled.done = true;
  emit race->settled.finished();
}

// Work nobody waits for any more runs to its end (it was started when it was made); its result
// is dropped.
template <typename T>
QCoro::Task<> drop(QCoro::Task<T> work) {
  co_await std::move(work);
}

// Resumes the waiting screen from the event loop when the user cancels or the wait goes away.
void wakeOnCancel(CancellableWait *wait, TaskCompletion *settled);
// Tells the user that the cancel took: nothing changed.
void sayCancelled();
}  // namespace cancellable_wait_detail

// Runs the work under the wait: its result, or nothing when the user cancelled first (which the
// snack bar confirms), when the wait was already running (nothing is started twice) or when the
// wait went away meanwhile.
template <typename T>
QCoro::Task<std::optional<T>> awaitCancellable(CancellableWait *wait, QString what, int mostMs, QCoro::Task<T> work) {
  QPointer<CancellableWait> guard(wait);
  const std::optional<int> ticket = wait ? wait->start(what, mostMs) : std::nullopt;
  if (!ticket) {
    runDetached(cancellable_wait_detail::drop(std::move(work)));
    co_return std::nullopt;
  }
  auto race = std::make_shared<cancellable_wait_detail::Race<T>>();
  runDetached(cancellable_wait_detail::runInto(std::move(work), race));
  if (!race->settled.done) {
    cancellable_wait_detail::wakeOnCancel(wait, &race->settled);
    co_await qCoro(&race->settled, &TaskCompletion::finished);
  }
  if (!guard) co_return std::nullopt;
  if (!race->settled.done || !guard->runs(*ticket)) {
    cancellable_wait_detail::sayCancelled();
    co_return std::nullopt;
  }
  guard->finish(*ticket);
  // A failure of the work reaches its screen as it would without the wait.
  if (race->failure) std::rethrow_exception(race->failure);
  co_return std::move(race->result);
}
