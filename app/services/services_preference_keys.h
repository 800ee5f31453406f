// The preferences the shared services keep: the app user's role and grade, onboarding, the
// notification switches, speech, the notification inbox and whose values are kept per account
// (and which accounts' values no account of the store has).
#pragma once
#include "platform/core/preference_key.h"
#include "services/cloud_tts_service.h"

namespace services_preferences {
// The app user's role as stored text (see user_role.h).
inline const PreferenceKey<QString> role{"user_app_role", QString()};
inline const PreferenceKey<bool> completedOnboarding{"has_completed_onboarding", false};
inline const PreferenceKey<bool> seenLibrarianTour{"has_seen_librarian_tour", false};

inline const PreferenceKey<QString> gradeId{"user_preferred_grade_id", QString()};
inline const PreferenceKey<QString> gradeTitle{"user_preferred_grade_title", QString()};
// The grade title a student last gave with a comment or a choice of grade.
inline const PreferenceKey<QString> studentGradeTitle{"cached_student_grade", QString()};

inline const PreferenceKey<bool> notificationsEnabled{"notifications_enabled", true};
inline const PreferenceKey<bool> notificationsAllGrades{"notifications_all_grades", true};
inline const PreferenceKey<QStringList> notificationGrades{"notifications_selected_grades", QStringList()};

inline const PreferenceKey<QString> cloudSpeechKey{"cloud_tts_google_api_key", QString()};
inline const PreferenceKey<QString> cloudSpeechVoice{"cloud_tts_voice_name", QStringLiteral("en-US-Journey-F")};
inline const PreferenceKey<bool> cloudSpeechEnabled{"cloud_tts_is_enabled", true};
inline const PreferenceKey<QString> speechAccent{"tts_preferred_accent_v1", QStringLiteral("en-US")};
inline const PreferenceKey<double> speechRate{"tts_preferred_rate_v1", CloudTtsService::defaultRate};

// The inbox, as JSON text.
inline const PreferenceKey<QString> inbox{"in_app_notifications_v1", QString(), PreferenceScope::account};

// Set once the keys are kept per account, and the account that may still take over the
// device's older values.
inline const PreferenceKey<bool> keptPerAccount{"device_state_per_account_v1", false};
inline const PreferenceKey<QString> takingOver{"device_state_taken_over_by_v1", QString()};

// The accounts whose values this computer keeps but that the store no longer has (it was
// replaced), and the answers no of the accounts asked to take them up ("<unclaimed> <account>").
inline const PreferenceKey<QStringList> unclaimedAccounts{"device_state_unclaimed_accounts_v1", QStringList()};
inline const PreferenceKey<QStringList> unclaimedDeclined{"device_state_unclaimed_declined_v1", QStringList()};
}  // namespace services_preferences
