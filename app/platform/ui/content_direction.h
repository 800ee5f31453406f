// Text inputs take their direction and alignment from what is typed in them: an Arabic answer
// reads from the right, an English sentence from the left, whatever the screen around them is.
// One application-wide watcher does it for every editable line, text and plain-text box, so no
// screen sets an input's direction by hand. An empty box takes the direction of its placeholder.
// A box that must keep a fixed direction sets the property "keepsDirection" to true. The same
// watcher keeps out of every input the characters that would disguise its text
// (undisguised_input).
#pragma once
#include <QString>
#include <optional>

class QApplication;

namespace content_direction {

// The direction of a text by its first strong letter; nothing for a text without letters (empty,
// digits, punctuation), which keeps the box's own direction.
std::optional<Qt::LayoutDirection> of(const QString &text);

// Watches every text input of the application from now on.
void install(QApplication &app);

}  // namespace content_direction
