// What every fuzz target shares: the Qt application the readers expect, made once before the
// first input, and the bytes of an input as Qt holds them.
#pragma once
#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace fuzz_setup {
// The application object (offscreen, no window), a private preference folder, and Qt's log
// output left out: a reader that refuses a damaged input logs it, millions of times a run.
void start(int *argc, char ***argv);
// The input without a copy; valid for the call only.
QByteArray bytesOf(const uint8_t *data, size_t size);
}  // namespace fuzz_setup
