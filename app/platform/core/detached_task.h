// Starting work without waiting for it, and waiting for work at most so long. A task that is
// not awaited still must not end the process: its failure is printed and swallowed.
#pragma once
#include <QCoroTask>
#include <QObject>
#include <exception>

// Starts the task; an exception it ends with is printed as "Uncaught platform error: ...".
void runDetached(QCoro::Task<> task);

// Awaits the task for at most the given time (scaled by the test clock). On time-out the task
// keeps running and finishes later; the result says whether it finished in time. A failure
// within the time is thrown to the awaiter; one after it is printed as a detached task's is.
QCoro::Task<bool> awaitAtMost(QCoro::Task<> task, int milliseconds);

// Suspends until the object is destroyed (at once when it is gone already), then resumes from
// the event loop. Awaiting the object's own destroyed signal through qCoro never resumes: its
// wake-up is queued to the object that is being destroyed, and dropped with it.
QCoro::Task<> untilDestroyed(QObject *object);

class TaskCompletion : public QObject {
  Q_OBJECT
 public:
  bool done = false;
  bool givenUp = false;  // the waiter stopped waiting
  std::exception_ptr failure;
 signals:
  void finished();
};
