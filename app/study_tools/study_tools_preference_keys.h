// The study tools' own values, the signed-in account's: the exam target chosen, today's focus
// sessions and the planner's ticked tasks.
#pragma once
#include "platform/core/preference_key.h"

namespace study_tools_preferences {
inline const PreferenceKey<qint64> selectedExamTarget{"selected_exam_target_idx_v1", 0, PreferenceScope::account};
// The day the sessions were counted on, and how many were completed that day.
inline const PreferenceKey<QString> focusSessionsDate{"pomodoro_last_session_date", QString(),
                                                      PreferenceScope::account};
inline const PreferenceKey<qint64> focusSessionsToday{"pomodoro_completed_sessions_today", 0, PreferenceScope::account};
inline const PreferenceKey<QStringList> plannerTicked{"study_planner_completed_v1", QStringList(),
                                                      PreferenceScope::account};
}  // namespace study_tools_preferences
