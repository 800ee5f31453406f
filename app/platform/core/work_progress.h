// How far one piece of long work has come and whether the user asked to stop it, shared
// between the worker thread that does the work and the window's thread that shows it: the
// worker tells its steps, the window reads them and may cancel. Every member may be called from
// either thread.
//
// The work running on a thread finds its progress through current(), so code deep inside it
// (a document laying out its pages) tells its steps and stops at a cancel without being
// handed the object.
#pragma once
#include <atomic>
#include <functional>

// Thrown on the worker at the first check after a cancel; whoever runs the work takes it as
// the user's wish, never as a failure. Not a std::exception, so handlers of failures let it by.
struct WorkCancelled {};

class WorkProgress {
 public:
  // What the steps count, so that the window words them.
  enum class Unit { items, pages };
  // Writing pages follows laying them out: the pages laid out so far are counted without a
  // total, the pages written against the whole.
  enum class Stage { preparing, layingOut, writing };

  explicit WorkProgress(Unit unit = Unit::pages) : unit_(unit) {}

  Unit unit() const { return unit_; }
  Stage stage() const { return stage_.load(); }
  int done() const { return done_.load(); }
  // 0 while the size of the work is not known yet.
  int total() const { return total_.load(); }
  // The whole of the work is done.
  bool isComplete() const { return total() > 0 && done() >= total(); }

  // From the worker.
  void setStep(Stage stage, int done, int total = 0);

  void cancel() { cancelled_.store(true); }
  bool isCancelled() const { return cancelled_.load(); }
  // Throws WorkCancelled once the user cancelled.
  void throwIfCancelled() const;

  // The progress of the work running on this thread, or null when none runs here.
  static WorkProgress *current();
  // Tells a step to the current work, if any, and stops it there when it was cancelled.
  static void step(Stage stage, int done, int total = 0);

  // Makes `progress` the current one on this thread while it lives.
  class OnThisThread {
   public:
    explicit OnThisThread(WorkProgress *progress);
    ~OnThisThread();
    OnThisThread(const OnThisThread &) = delete;
    OnThisThread &operator=(const OnThisThread &) = delete;

   private:
    WorkProgress *previous_;
  };

  // Called on the worker at every step of every work, before the cancel check: a test holds
  // the work at a step it knows was reached, however fast the machine is. Empty: none.
  static void setStepHookForTesting(std::function<void(const WorkProgress &)> hook);

 private:
  Unit unit_;
  std::atomic<Stage> stage_{Stage::preparing};
  std::atomic<int> done_{0};
  std::atomic<int> total_{0};
  std::atomic<bool> cancelled_{false};
};
