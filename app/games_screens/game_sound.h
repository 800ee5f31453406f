// A sound cue of the games, started without waiting; silent while the effects are switched off.
#pragma once

#include <QString>

void playGameSfx(const QString &name);
