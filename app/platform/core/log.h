// What the app's log categories share. Each area logs in its own category ("tarnavelo.<area>",
// declared in <area>/<area>_log.h) with qCDebug/qCInfo/qCWarning; a caught failure is one warning
// line "<service>.<operation> error: <error>". See docs/logging.md.
#pragma once
#include <QString>
#include <exception>
#include <functional>

namespace logging {

// The text of a caught failure (its what(), or "unknown error").
QString describe(const std::exception_ptr &failure);

// Tests capture the messages of the app's categories ("tarnavelo.*") instead of printing them;
// pass nullptr to restore the handler that was installed before.
void setSinkForTesting(std::function<void(const QString &)> sink);

}  // namespace logging
