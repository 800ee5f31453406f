// The school timetable, the signed-in teacher's own, as JSON text.
#pragma once
#include "platform/core/preference_key.h"

namespace timetable_preferences {
inline const PreferenceKey<QString> schoolTimetable{"teacher_school_timetable_v1", QString(), PreferenceScope::account};
}  // namespace timetable_preferences
