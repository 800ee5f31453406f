#include "games/games_log.h"

Q_LOGGING_CATEGORY(lcGames, "tarnavelo.games", QtInfoMsg)
