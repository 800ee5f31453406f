// The free exam builder's values, the signed-in teacher's own, as JSON texts: the draft being
// edited, the saved projects, and the texts of saved entries that could not be read.
#pragma once
#include "platform/core/preference_key.h"

namespace free_exam_preferences {
inline const PreferenceKey<QString> activeDraft{"free_exam_builder_active_draft_v1", QString(),
                                                PreferenceScope::account};
inline const PreferenceKey<QString> savedProjects{"free_exam_builder_saved_projects_v1", QString(),
                                                  PreferenceScope::account};
inline const PreferenceKey<QString> unreadableProjects{"free_exam_builder_unreadable_projects_v1", QString(),
                                                       PreferenceScope::account};
}  // namespace free_exam_preferences
