// Fills the PDF reader's hooks with the dictionary's quick word sheet and wordbook, and the AI
// teacher for a selected text; the reader's area sits below both.
#pragma once

class ShellScreenOpeners;

namespace reader_dictionary_hooks {
void install(ShellScreenOpeners *openers);
}
