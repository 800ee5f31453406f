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
inline const PreferenceKey<bool> muteTestimonials{"vespra_mute_testimonial_notifs_v1", false, PreferenceScope::account};
// The posts saved by the account: their ids, and the posts themselves as JSON text.
inline const PreferenceKey<QStringList> savedPostIds{"saved_teachers_posts_ids", QStringList(),
                                                     PreferenceScope::account};
inline const PreferenceKey<QString> savedPosts{"saved_teachers_posts_json", QString(), PreferenceScope::account};
// The feed last read, as JSON text; anybody may read it, so it is the device's.
inline const PreferenceKey<QString> feedCache{"cached_teachers_feed_posts_v1", QString()};
inline const PreferenceKey<QStringList> reportedPosts{"reported_post_ids_v1", QStringList(), PreferenceScope::account};
inline const PreferenceKey<QStringList> reportedComments{"reported_comment_ids_v1", QStringList(),
                                                         PreferenceScope::account};
// The passcode posts unlocked, and "<post id>|<key>" pairs of the keys they were unlocked with.
inline const PreferenceKey<QStringList> unlockedPosts{"unlocked_passcode_post_ids", QStringList(),
                                                      PreferenceScope::account};
inline const PreferenceKey<QStringList> unlockedPostKeys{"unlocked_passcode_post_keys", QStringList(),
                                                         PreferenceScope::account};
// Followed by the post id: the option the account voted for.
inline const PreferenceFamily<qint64> pollVote{"poll_vote_", 0, PreferenceScope::account};
inline const PreferenceKey<QStringList> likedPosts{"liked_teachers_posts", QStringList(), PreferenceScope::account};
}  // namespace community_preferences
