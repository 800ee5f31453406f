// What the user learns of a change the online client sent and could not confirm in time (its
// answer lost, its deadline spent): the caller was told it may have been saved ("outcome-unknown");
// once the client has learnt whether it was (commit_receipts.h), it says so here, and the shell
// shows it.
#pragma once
#include <QString>
#include <functional>

namespace commit_outcome {

using Handler = std::function<void(const QString &sentence, bool saved)>;
// Installed by the shell; none: the outcome is only logged.
void setLearnedHandler(Handler handler);
// Tells the handler what was learnt.
void learned(bool saved);

QString savedSentence();
QString notSavedSentence();

}  // namespace commit_outcome
