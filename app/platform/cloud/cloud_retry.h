// Which failed calls of the online backend are sent again, and how long each repeat waits.
// A call is sent at most kMostAttempts times, and never past its deadline (firebase_transport.h).
//
// What may be repeated follows the service's official clients (docs/online-design.md, "Calls
// sent again"): a call that changes nothing (a read, a query, a transaction's begin or rollback,
// a sign-in, a token renewal, an upload's status) is repeated after any passing failure; a call
// that changes something (a commit, a new account, a profile change, a mail) only where the
// answer says nothing was applied: the service was busy or over its quota (429, 503), a plain
// commit lost to another one (ABORTED), or the connection was never made.
#pragma once
#include <functional>

struct HttpResponse;

namespace cloud_retry {

enum class Repeatable {
  always,        // the call changes nothing on the service
  ifNotApplied,  // the call changes something: only a refusal that applied nothing
  never,         // the caller goes on from what the service holds (an upload's part)
};

struct Call {
  Repeatable repeatable = Repeatable::always;
  // A commit outside a server transaction: ABORTED means it lost to a concurrent one and applied
  // nothing. Inside a transaction ABORTED ends the transaction, which its runner starts again.
  bool abortedApplyNothing = false;
};

constexpr int kMostAttempts = 5;

// Whether the failed answer may be sent again. A time-out is never repeated: it spent the
// call's deadline.
bool mayRepeat(const Call &call, const HttpResponse &response);

// The wait before repeat n (1 for the first): a delay of 250 ms doubling each repeat up to 4 s,
// of which the wait takes a random share from a half to the whole (so clients refused together
// do not come back together).
int waitBeforeRepeatMs(int repeat);

// The random share's source, uniform in [0, 1); tests fix it, an empty one restores the system's.
void setRandomForTesting(std::function<double()> random);

}  // namespace cloud_retry
