// Waits of the tests: on a condition or on the order of events, never on a length of time. A
// wait whose condition holds returns at once; the cap only bounds how long a broken test takes
// to fail, so it is generous enough for a loaded two-core CI machine.
#pragma once
#include <QCoroTask>
#include <QTest>
#include <utility>

inline constexpr int kWaitCapMs = 60000;

// True once `condition` holds; the event loop runs meanwhile.
template <typename Condition>
bool eventually(Condition condition, int capMs = kWaitCapMs) {
  return QTest::qWaitFor(std::move(condition), capMs);
}

// True once the task has finished, so that a modal that never resolves fails its test instead
// of hanging the whole run.
template <typename T>
bool settles(const QCoro::Task<T> &task, int capMs = kWaitCapMs) {
  return eventually([&] { return task.isReady(); }, capMs);
}

// Runs the work already queued on the event loop (queued calls, zero-time timers), the work
// that queues in turn a few steps deep, and the deletions it asked for.
void runQueuedWork();

// Waits until the screens are at rest: the queued work has run, no animation of a known length
// runs in any window (sheets have slid in or out, fades and width changes have ended), and
// what they deleted on the way is gone.
void settleUi();

// Runs the event loop until a timer started now with `ms` has fired. Timers of one thread fire
// in the order they fall due, so every timer started before it with no longer an interval has
// fired too: a test checks that something timed did not happen without measuring time.
void runTimersDueWithin(int ms);
