// The studio home's values, the signed-in teacher's own: the tools used most, the teaching track
// and the next lesson, overall and per grade.
#pragma once
#include "platform/core/preference_key.h"

namespace studio_preferences {
// JSON texts: uses by tool id, and the next unit and lesson by grade id.
inline const PreferenceKey<QString> toolUsage{"studio_tool_usage_v1", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> nextLessonsByGrade{"studio_next_lessons_by_grade_v1", QString(),
                                                       PreferenceScope::account};
// The track's stored name.
inline const PreferenceKey<QString> teachingTrack{"studio_teaching_track_v1", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> nextGrade{"studio_next_grade_v1", QString(), PreferenceScope::account};
inline const PreferenceKey<qint64> nextUnit{"studio_next_unit_v1", 1, PreferenceScope::account};
inline const PreferenceKey<qint64> nextLesson{"studio_next_lesson_v1", 1, PreferenceScope::account};
}  // namespace studio_preferences
