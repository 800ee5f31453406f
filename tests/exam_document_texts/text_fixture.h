// One small exam per paper form, built from a hand-made unit whose items say what they are:
// the right option of every choice question contains "right", so a reader checks a key line
// by eye against the paper.
#pragma once
#include "exam_document/editable_exam_state.h"

ModernUnitData textFixtureUnit(const QString &gradeId);
EditableExamState textFixtureExam(const QString &gradeId, bool advanced = false);

// "<stem> right" at the correct position among three "<stem> wrong n" options.
Json choiceItem(const QString &stem, int correct, int optionCount = 4);
