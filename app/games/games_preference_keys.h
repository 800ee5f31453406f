// The games' values: the best stars per game, the signed-in account's.
#pragma once
#include "platform/core/preference_key.h"

namespace games_preferences {
// Followed by "<grade>_u<unit>_<game>".
inline const PreferenceFamily<qint64> bestStars{"game_stars_", 0, PreferenceScope::account};
}  // namespace games_preferences
