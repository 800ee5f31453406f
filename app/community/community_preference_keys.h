// The community's values kept on this computer, the signed-in account's: the name a student
// comments under, the blocks both ways and the notification mute switches.
#pragma once
#include "platform/core/preference_key.h"

namespace community_preferences {
inline const PreferenceKey<QString> studentName{"cached_student_name", QString(), PreferenceScope::account};
// JSON texts: the users this account blocked, and the teachers who blocked it ("uids", "keys").
inline const PreferenceKey<QString> myBlocks{"vespra_my_blocked_users_v1", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> blockedBy{"vespra_blocked_by_teachers_v1", QString(), PreferenceScope::account};
inline const PreferenceKey<bool> muteLikes{"vespra_mute_like_notifs_v1", false, PreferenceScope::account};
inline const PreferenceKey<bool> muteComments{"vespra_mute_comment_notifs_v1", false, PreferenceScope::account};
inline const PreferenceKey<bool> muteTestimonials{"vespra_mute_testimonial_notifs_v1", false,
                                                  PreferenceScope::account};
}  // namespace community_preferences
