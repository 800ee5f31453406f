// The id of what a typed passcode guards, kept apart in a document of its own: "pc_" and 64
// hexadecimal digits, a one-way hash of the guarded thing's id and the code as its feature
// normalises it. Only the code names the document, and no readable document holds the code or
// anything a client could test guesses against on its own.
#pragma once
#include <QString>

namespace passcode_key {
QString of(const QString &scopeId, const QString &normalisedCode);
// The form every such id has (a regular expression, whole match).
QString pattern();
}  // namespace passcode_key
