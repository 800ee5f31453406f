// On this computer's own store no mail leaves the machine: the verification message is a file
// in the outbox folder. This dialog asks for the code (or the whole link) from it and marks the
// signed-in account verified, so an account made here does not stay unverified.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace email_verification {
// True when the store is this computer's own, where the code has to be pasted by hand.
bool codeIsPastedByHand();
// Tests stand in for either store; nullopt goes back to the installed one.
void setPastedByHandForTesting(std::optional<bool> byHand);
// Asks for the code until it is accepted or the user leaves it for later. True once the
// account is verified.
QCoro::Task<bool> askForCode(QWidget *context, QString email);
}  // namespace email_verification
