// How the last push of the students' portal summaries ended, for a screen to show. A failed push
// is tried again whole at the next save of the ledger.
#pragma once
#include <QString>

struct StudentPortalPushOutcome {
  enum class State { none, done, signedOut, failed };
  State state = State::none;
  int written = 0;        // summaries written (all of them when done; the earlier batches when failed)
  QString errorText;      // the failure in the user's words (Arabic), when failed
  QString finishedAtIso;  // local time the push ended

  bool failed() const { return state == State::failed; }
  // The Arabic sentence a screen shows for a failed push; empty otherwise.
  QString notice() const;

  bool operator==(const StudentPortalPushOutcome &) const = default;
};
