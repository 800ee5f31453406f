// A voice others count (a testimonial, a poll's vote, a like, a follow) takes an account whose
// e-mail address is verified, as the store's rules do: one person could otherwise count again
// and again from addresses made up for the purpose. Before such a write a screen asks here; an
// account not verified yet reads why and is offered the verification, and nothing is written.
#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

namespace verified_voice {
// The sentence an account reads when its address is not verified yet.
QString notVerifiedText();
// True when a signed-in account's address is not verified yet (read again from the account
// service first, as it may have been verified since): the user has then read why, with the
// offer of the verification (the code from this computer's outbox typed in, or the e-mail sent
// again), and the voice is not to be written. False when the address is verified, and when
// nobody is signed in (the caller decides what a guest may do). The context may be null.
QCoro::Task<bool> waitsForVerification(QWidget *context);
}  // namespace verified_voice
