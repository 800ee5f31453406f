// Which failed calls of the online backend are sent again, and how long each repeat waits.
// A call is sent at most kMostAttempts times, and never past its deadline (firebase_transport.h).
//
// What may be repeated follows the service's official clients (docs/online-design.md, "What is
// sent again"): a call that changes nothing (a read, a query, a transaction's begin or rollback,
// a sign-in, a token renewal, an upload's status) is repeated after any passing failure, an
// error streamed inside a completed answer and a transfer cut after its header among them; a
// call that changes something only where it cannot have been applied twice: either it carries
// what makes a second application fail (a commit's receipt, commit_receipts.h), or the answer
// says nothing was applied (a refusal over a quota, a plain commit lost to another one) or the
// connection was never made. A 5xx, a connection lost after the request went and a deadline
// leave a change's outcome unknown (outcomeUnknown).
#pragma once
#include <functional>

struct HttpResponse;
struct ServiceError;

namespace cloud_retry {

enum class Repeatable {
  always,        // the call changes nothing on the service
  safely,        // the call changes something, and a second application fails (a commit's receipt)
  ifNotApplied,  // the call changes something: only after an answer that applied nothing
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

// The failure a completed answer carries although its status is a success: an error element of a
// streamed answer ([..., {"error": {...}}]); none for any other answer.
bool carriesStreamedError(const HttpResponse &response);

// Whether a change sent with this answer may or may not have been applied: the deadline ran out,
// the connection was lost after the request went (the transfer cut, or never answered), or the
// service failed on it (5xx) after it arrived.
bool outcomeUnknown(const HttpResponse &response);

// The wait the service asked for with "Retry-After" (seconds, or an HTTP date), in ms; 0 when
// it asked for none.
int askedWaitMs(const HttpResponse &response);

// The wait before repeat n (1 for the first): a delay of 250 ms doubling each repeat up to 4 s,
// of which the wait takes a random share from a half to the whole (so clients refused together
// do not come back together).
int waitBeforeRepeatMs(int repeat);

// The random share's source, uniform in [0, 1); tests fix it, an empty one restores the system's.
void setRandomForTesting(std::function<double()> random);

}  // namespace cloud_retry
