// The Arabic sentence shown for a failed sign-in, found from the error codes in its text.
#pragma once
#include <QString>

// Rows are tried in a fixed order; the first code found anywhere in the lower-cased text wins.
// Text matching no code is shown after a general prefix, as written.
QString friendlyAuthError(const QString &errorText);
