// Enumerations kept with the exam state.
#pragma once

// The order in which the choice and bracket pools are offered before default items are taken.
enum class ExamDifficultyProfile { standard, ministryBalanced, challenge };
enum class ExamType { fullMonthlyExam };
enum class ExamStyleTemplate { modernClean };
