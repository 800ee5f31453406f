// A count of pieces of work under way (requests sent and not answered, calls not yet ended),
// which tests wait on so nothing is left running when their program ends.
#pragma once
#include <atomic>

class WorkUnderWay {
 public:
  int count() const { return count_.load(); }

  // Counts one piece of work while it lives, however the coroutine holding it ends.
  class Counted {
   public:
    explicit Counted(WorkUnderWay &work) : work_(work) { ++work_.count_; }
    ~Counted() { --work_.count_; }
    Counted(const Counted &) = delete;
    Counted &operator=(const Counted &) = delete;

   private:
    WorkUnderWay &work_;
  };

 private:
  std::atomic<int> count_{0};
};
