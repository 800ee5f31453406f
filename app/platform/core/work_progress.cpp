/*
 * Publishes a worker's steps through atomics and finds the current work through a per-thread
 * pointer. An OnThisThread scope sets that pointer, and step then records, runs the hook and
 * checks for a cancel, in that order.
 */
#include "platform/core/work_progress.h"

namespace {
thread_local WorkProgress *currentProgress = nullptr;

std::function<void(const WorkProgress &)> &stepHook() {
  static std::function<void(const WorkProgress &)> hook;
  return hook;
}
}  // namespace

void WorkProgress::setStep(Stage stage, int done, int total) {
  // The total first: a reader that sees the new count sees the size it belongs to.
  total_.store(total);
  stage_.store(stage);
  done_.store(done);
  if (const auto &hook = stepHook()) hook(*this);
}

void WorkProgress::setStepHookForTesting(std::function<void(const WorkProgress &)> hook) {
  stepHook() = std::move(hook);
}

void WorkProgress::throwIfCancelled() const {
  if (isCancelled()) throw WorkCancelled{};
}

WorkProgress *WorkProgress::current() { return currentProgress; }

void WorkProgress::step(Stage stage, int done, int total) {
  WorkProgress *progress = currentProgress;
  // Without a current work this does nothing, so shared code can also run outside one.
  if (!progress) return;
  progress->setStep(stage, done, total);
  progress->throwIfCancelled();
}

// The old pointer is saved before the body overwrites it, so nested scopes restore the outer work
// when they end.
WorkProgress::OnThisThread::OnThisThread(WorkProgress *progress) : previous_(currentProgress) {
  currentProgress = progress;
}

WorkProgress::OnThisThread::~OnThisThread() { currentProgress = previous_; }
