// Verifies an account's e-mail address as its user does, on either backend: the verification
// mail is sent (both write it into "cloud_outbox" in the app data folder), its code is applied
// and the account is read again, so the rules see the verified address from then on.
#pragma once
#include <QString>

// The code of the newest verification mail written for this account; empty when there is none.
QString verificationCodeFor(const QString &uid);
// The signed-in account's address verified.
void verifySignedInAddress();
