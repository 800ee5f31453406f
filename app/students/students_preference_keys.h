// The students' values kept on this computer: the quick profile, the study activity, the
// children a parent follows and the academy last opened (the account's own, but the profile).
#pragma once
#include "platform/core/preference_key.h"

namespace students_preferences {
// The student's profile as JSON text; read before anybody is known, so the device's.
inline const PreferenceKey<QString> profileCache{"student_profile_cache_v1", QString()};

inline const PreferenceKey<QStringList> activityLog{"vespra_activity_logs", QStringList(), PreferenceScope::account};
inline const PreferenceKey<QStringList> pagesRead{"vespra_pages_read_set", QStringList(), PreferenceScope::account};
inline const PreferenceKey<qint64> quizzesCompleted{"vespra_quizzes_completed", 0, PreferenceScope::account};
inline const PreferenceKey<qint64> quizzesScoreSum{"vespra_quizzes_score_sum", 0, PreferenceScope::account};

// The children followed, as JSON text, and what was last seen of each: followed by
// "<teacher doc id>_<student code>", as JSON text.
inline const PreferenceKey<QString> linkedChildren{"parent_linked_children_v1", QString(), PreferenceScope::account};
inline const PreferenceFamily<QString> childState{"parent_child_state_v1_", QString(), PreferenceScope::account};

// The academy portal opened last: the teacher's slug and the student's code.
inline const PreferenceKey<QString> academySlug{"academy_portal_teacher_slug_v1", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> academyCode{"academy_portal_student_code_v1", QString(), PreferenceScope::account};
}  // namespace students_preferences
