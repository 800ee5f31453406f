// Debug lines: no log file and no levels. Errors name the service and the operation.
#pragma once
#include <QString>
#include <exception>
#include <functional>

namespace logging {

void line(const QString &text);

// Prints "<service>.<operation> error: <error>".
void error(const QString &service, const QString &operation, const QString &error);

// The text of a caught failure (its what(), or "unknown error").
QString describe(const std::exception_ptr &failure);

// Tests capture the lines instead of printing them; pass nullptr to restore.
void setSinkForTesting(std::function<void(const QString &)> sink);

}  // namespace logging
