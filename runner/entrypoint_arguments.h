// The command line handed on to the application (which ignores it), as UTF-8 texts.
#pragma once
#include <QByteArray>
#include <QList>
#include <optional>
#include <string>

// UTF-16 to UTF-8. Nothing, or ill-formed UTF-16 such as an unpaired surrogate, gives the
// empty text. At most 32,767 units are read.
QByteArray WideToUtf8(const char16_t *text);

// Every argument after the program path, converted in order; a failed split gives none.
QList<QByteArray> CollectEntrypointArguments(const std::optional<QList<std::u16string>> &commandLine);

// The process's own command line, split (on Windows from GetCommandLineW).
std::optional<QList<std::u16string>> ProcessCommandLine(int argc, char **argv);
