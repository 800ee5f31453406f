// The assignments' values, the signed-in teacher's own, as JSON texts: the private question bank
// and the assignments last published.
#pragma once
#include "platform/core/preference_key.h"

namespace assignments_preferences {
inline const PreferenceKey<QString> questionBank{"custom_teacher_question_bank_v1", QString(),
                                                 PreferenceScope::account};
inline const PreferenceKey<QString> assignments{"interactive_assignments_cache_v1", QString(),
                                                PreferenceScope::account};
}  // namespace assignments_preferences
