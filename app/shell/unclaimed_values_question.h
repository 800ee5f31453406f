// Asks the account signed in whether the values this computer keeps for an account the store no
// longer has are its own, and gives them to it on a yes (services/unclaimed_account_values.h):
// once the window is up and after every later sign-in, one question per unclaimed account.
#pragma once
#include <QCoroTask>

class QWidget;

// The questions for the account signed in now; nothing when there is none to ask.
QCoro::Task<> askAboutUnclaimedValues(QWidget *window);
// Asks again after every sign-in while the window lives.
void askAboutUnclaimedValuesAtEachSignIn(QWidget *window);
