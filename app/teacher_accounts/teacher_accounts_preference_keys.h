// Values of the teacher's account kept on this computer that other features share.
#pragma once
#include "platform/core/preference_key.h"

namespace teacher_accounts_preferences {
// The private-lesson groups as JSON text, the signed-in teacher's own. The groups feature keeps
// it; the centre schedule of the profile imports its groups, so it is declared down here.
inline const PreferenceKey<QString> groupsLedger{"teacher_groups_ledger_v1", QString(), PreferenceScope::account};

// The device's copy of each teacher's profile, followed by the teacher's uid: the profile as JSON
// text, when it was written, and whether a change still waits to reach the cloud.
inline const PreferenceFamily<QString> cachedProfile{"cached_teacher_profile_v1_", QString()};
inline const PreferenceFamily<qint64> cachedProfileTime{"cached_teacher_profile_ts_", 0};
inline const PreferenceFamily<bool> profileSyncPending{"pending_teacher_profile_sync_", false};

// Follows and likes of the account, followed by the hash of the teacher's key, and whether each
// reached the counters; the list of teachers followed.
inline const PreferenceFamily<bool> follows{"follow_teacher_", false, PreferenceScope::account};
inline const PreferenceFamily<bool> followSynced{"follow_synced_", false, PreferenceScope::account};
inline const PreferenceFamily<bool> likes{"like_teacher_", false, PreferenceScope::account};
inline const PreferenceFamily<bool> likeSynced{"like_synced_", false, PreferenceScope::account};
inline const PreferenceKey<QStringList> followedTeachers{"all_followed_teachers", QStringList(),
                                                         PreferenceScope::account};
// The counters read last, as JSON text.
inline const PreferenceKey<QString> statsCache{"cached_teacher_stats_v1", QString()};

// This computer's id for material submissions, and the submissions the account sent.
inline const PreferenceKey<QString> deviceId{"vespra_teacher_device_id", QString()};
inline const PreferenceKey<QStringList> mySubmissions{"vespra_my_submission_ids", QStringList(),
                                                      PreferenceScope::account};

// The teacher photos by name as the web site and the cloud serve them, as JSON texts, and when
// each was fetched.
inline const PreferenceKey<QString> sitePhotos{"cached_teacher_photos_v1", QString()};
inline const PreferenceKey<qint64> sitePhotosTime{"cached_teacher_photos_site_ts", 0};
inline const PreferenceKey<QString> cloudPhotos{"cached_teacher_photos_fs_v1", QString()};
inline const PreferenceKey<qint64> cloudPhotosTime{"cached_teacher_photos_fs_ts", 0};
}  // namespace teacher_accounts_preferences
