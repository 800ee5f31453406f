// The screen of each game of the arena, by its id.
#pragma once

#include <QString>

#include "games_screens/spin_wheel_game_screen.h"

class QWidget;

// The game's screen; an unknown id opens the catalogue's fallback game.
QWidget *makeGameScreen(const QString &gameId, GameScreenInputs inputs);
