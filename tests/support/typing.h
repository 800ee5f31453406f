// Typing into a widget as a keyboard does, one character at a time: what a field does with each
// key it receives, unlike setText, which hands it a whole text at once. Any character can be
// typed, also one no key of a test keyboard carries (an Arabic letter, a direction control).
#pragma once
#include <QString>

class QWidget;

namespace typing {

// Sends `text` to `target` as key presses, each carrying one character (a pair of surrogates
// as one).
void typeText(QWidget *target, const QString &text);

// Puts `text` on the system clipboard as another program would (the app's own Clipboard cleans
// what it copies) and pastes it into `target` with the paste keys.
void pasteText(QWidget *target, const QString &text);

}  // namespace typing
