// A sound cue of the games, started without waiting; silent while the effects are switched off.
#pragma once

#include <QString>

void playGameSfx(const QString &name);
// The word spoken, started without waiting.
void speakGameWord(const QString &word);
