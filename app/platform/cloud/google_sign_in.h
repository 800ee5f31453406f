// Whether this installation can sign in with Google at all: it needs the online cloud (the
// embedded store refuses Google credentials) and a sign-in page in the deployment settings.
// Where it cannot, every Google button says so in one sentence, with nothing to try again.
#pragma once
#include <QString>
#include <optional>

namespace google_sign_in {
bool available();
// "Google sign-in is not set up" for this installation, with the way that works instead.
QString notSetUpMessage();
// Throws UserFacingError with that sentence when Google sign-in is not available.
void requireAvailable();
// Tests stand in for a deployment with (true) or without (false) Google sign-in; nullopt goes
// back to the settings.
void setAvailableForTesting(std::optional<bool> available);
}  // namespace google_sign_in
