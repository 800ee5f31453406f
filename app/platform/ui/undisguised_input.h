// What a text input shows is what it holds. A direction control typed or pasted into a field
// would turn what follows it round while the field holds it the other way ("Omar \u202Egnp.exe"
// shows as "Omar exe.png", a phone "\u202E01012345678" as "87654321010"), and a zero-width
// character hides in a name or a link. Every one-line field, text box and plain-text box takes
// them out as they arrive, typed, pasted, dropped or set by a screen, with the same rule the
// screens and papers lay text out by (bidi::withoutStrayControls), so what is stored and sent is
// what was seen; a joiner that shapes Arabic, Persian or an emoji stays. Password fields are left
// as typed: nothing of them is shown, and a stored password is compared as it was written.
#pragma once

class QWidget;

namespace undisguised_input {

// Guards `box` (a QLineEdit, QTextEdit or QPlainTextEdit; anything else is left alone) from now
// on; a second call adds nothing. The content-direction watcher calls it for every input.
void guard(QWidget *box);

}  // namespace undisguised_input
