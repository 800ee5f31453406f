// The preferences the shell keeps: the window's look, the last tab per role and the local usage
// counters.
#pragma once
#include "platform/core/preference_key.h"

namespace shell_preferences {
// "dark", "system", anything else is light.
inline const PreferenceKey<QString> themeMode{"theme_mode", QString()};
inline const PreferenceKey<bool> sidebarCollapsed{"desktop_sidebar_collapsed", false};
// The tab last shown, followed by the stored role it was shown for.
inline const PreferenceFamily<qint64> lastMainTab{"last_main_tab_", 0};
// How often each event happened on this computer, followed by the event's key.
inline const PreferenceFamily<qint64> usageCount{"vsp_telemetry_v1_", 0};
}  // namespace shell_preferences
