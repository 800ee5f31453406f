#include "support/waits.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "support/qt_events.h"

namespace {
// How many rounds of queued work runQueuedWork() runs: what the code under test queues from
// queued work, and once more from that.
constexpr int kQueuedRounds = 3;

// Runs everything queued before the call: a queued call and a zero-time timer are queued
// behind it, and each kind runs in the order it was queued.
void runOneRound() {
  auto reached = std::make_shared<int>(0);
  QMetaObject::invokeMethod(
      qApp, [reached] { ++*reached; }, Qt::QueuedConnection);
  auto *timer = new QTimer(qApp);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, timer, [reached, timer] {
    ++*reached;
    timer->deleteLater();
  });
  timer->start(0);
  if (!eventually([&] { return *reached == 2; })) ADD_FAILURE() << "the event loop did not reach work queued on it";
}

bool anyAnimationRunning() {
  QObjectList roots{qApp};
  for (QWidget *window : QApplication::topLevelWidgets()) roots << window;
  for (QObject *root : roots) {
    for (QAbstractAnimation *animation : root->findChildren<QAbstractAnimation *>()) {
      // A busy indicator runs without end; nothing waits for it.
      if (animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0) return true;
    }
  }
  return false;
}
}  // namespace

void runQueuedWork() {
  for (int round = 0; round < kQueuedRounds; ++round) runOneRound();
  flushDeletes();
}

void settleUi() {
  do {
    runQueuedWork();
    if (!eventually([] { return !anyAnimationRunning(); })) {
      ADD_FAILURE() << "an animation never ended";
      return;
    }
    runQueuedWork();
  } while (anyAnimationRunning());  // what an ending animation queued may start the next one
}

void runTimersDueWithin(int ms) {
  auto fired = std::make_shared<bool>(false);
  // A coarse timer may fire up to 5% late; the margin keeps this one behind it.
  QTimer::singleShot(ms + ms / 20 + 1, Qt::PreciseTimer, qApp, [fired] { *fired = true; });
  if (!eventually([&] { return *fired; }, ms + kWaitCapMs)) ADD_FAILURE() << "a timer of " << ms << " ms never fired";
  runQueuedWork();
}
