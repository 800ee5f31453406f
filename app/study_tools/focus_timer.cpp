#include "study_tools/focus_timer.h"

#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "study_tools/study_tools_service.h"

FocusTimer::FocusTimer(QObject *parent) : QObject(parent) {}

FocusTimer &FocusTimer::shared() {
  static FocusTimer *const timer = new FocusTimer;
  return *timer;
}

void FocusTimer::resetSharedForTesting() {
  FocusTimer &timer = shared();
  timer.running_ = false;
  timer.mode_ = Mode::focus;
  timer.remainingMs_ = focusSeconds * 1000LL;
}

int FocusTimer::remainingSeconds() const {
  const qint64 left = running_ ? endsAtMs_ - Clock::nowMs() : remainingMs_;
  if (left <= 0) return 0;
  return static_cast<int>((left + 999) / 1000);
}

double FocusTimer::fraction() const {
  return std::clamp(static_cast<double>(remainingSeconds()) / periodSeconds(), 0.0, 1.0);
}

void FocusTimer::toggle() {
  if (running_) {
    remainingMs_ = std::max<qint64>(0, endsAtMs_ - Clock::nowMs());
    running_ = false;
  } else {
    endsAtMs_ = Clock::nowMs() + remainingMs_;
    running_ = true;
  }
  emit changed();
  poll();
}

void FocusTimer::reset() {
  running_ = false;
  remainingMs_ = periodSeconds() * 1000LL;
  emit changed();
}

void FocusTimer::setMode(Mode mode) {
  if (running_) return;
  mode_ = mode;
  remainingMs_ = periodSeconds() * 1000LL;
  emit changed();
}

void FocusTimer::poll() {
  if (!running_) return;
  if (Clock::nowMs() >= endsAtMs_) {
    complete();
    return;
  }
  emit changed();
}

void FocusTimer::complete() {
  // Stopping first makes a second poll (or a second screen's poll) find nothing to count.
  running_ = false;
  if (mode_ == Mode::focus) {
    runDetached(StudyToolsService::recordCompletedSession());
    // The break is next, also when the completion message is closed without its button: a
    // focus period at 00:00 would otherwise count again on the next start.
    mode_ = Mode::rest;
    remainingMs_ = breakSeconds * 1000LL;
    emit changed();
    emit focusCompleted();
    return;
  }
  mode_ = Mode::focus;
  remainingMs_ = focusSeconds * 1000LL;
  emit changed();
  emit breakCompleted();
}

QString FocusTimer::formatTime(int seconds) {
  const int s = std::max(0, seconds);
  return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

#include "moc_focus_timer.cpp"
