// Reading the English of an answer aloud with the machine's voice: a second request while it
// speaks stops it. Without a speech engine nothing happens.
#pragma once
#include <QString>

namespace answer_speech {
void speak(const QString &text);
}
