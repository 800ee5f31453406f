// What the student's side of online exams keeps, the signed-in account's own.
#pragma once
#include "platform/core/preference_key.h"

namespace online_exams_preferences {
// Followed by the exam id: the student's own submission as JSON text.
inline const PreferenceFamily<QString> myAttempt{"online_exam_my_attempt_", QString(), PreferenceScope::account};
// The name and group the student last took an exam under.
inline const PreferenceKey<QString> studentName{"online_exam_student_name", QString(), PreferenceScope::account};
inline const PreferenceKey<QString> studentGroup{"online_exam_student_group", QString(), PreferenceScope::account};
}  // namespace online_exams_preferences
