// The log category of the games area, "tarnavelo.games": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.games.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcGames)
