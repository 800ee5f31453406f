// The dictionary's values: the account's favourites, history, wordbook and review statuses, and
// the device's cache of online look-ups.
#pragma once
#include "platform/core/preference_key.h"

namespace dictionary_preferences {
inline const PreferenceKey<QStringList> favorites{"vespra_dict_favorites_v1", QStringList(), PreferenceScope::account};
inline const PreferenceKey<QStringList> history{"vespra_dict_history_v1", QStringList(), PreferenceScope::account};
// The talking dictionary keeps favourites of its own.
inline const PreferenceKey<QStringList> talkingFavorites{"talking_dict_saved_favorites_v1", QStringList(),
                                                         PreferenceScope::account};
// JSON texts: the look-ups by word, the wordbook's items and the review status by word.
inline const PreferenceKey<QString> onlineCache{"vespra_dict_online_cache_v1", QString()};
inline const PreferenceKey<QString> wordbook{"vespra_wordbook_v2", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> reviewStatuses{"vespra_srs_status", QString(), PreferenceScope::account};
}  // namespace dictionary_preferences
