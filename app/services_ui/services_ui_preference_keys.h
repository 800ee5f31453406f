// The rating prompt's values: how many actions were counted and whether the app was rated.
#pragma once
#include "platform/core/preference_key.h"

namespace services_ui_preferences {
inline const PreferenceKey<qint64> actionCount{"app_action_count", 0};
inline const PreferenceKey<bool> alreadyRated{"app_already_rated", false};
}  // namespace services_ui_preferences
