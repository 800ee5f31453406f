// The Arabic sentence shown for a failed sign-in, found from the error codes in its text.
#pragma once
#include <QString>
#include <exception>

// Rows are tried in a fixed order; the first code found anywhere in the lower-cased text of
// the failure wins. A failure matching no row is shown after a general prefix, as the cloud
// layer's Arabic sentence for its code: never as the raw (English) reason, which the sign-in
// services have already logged.
QString friendlyAuthError(const std::exception_ptr &failure);
