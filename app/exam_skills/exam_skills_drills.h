// The rewrite and dialogue drills of the exam skills studio as plain functions: which items a
// grade and unit practise (from the curriculum units and the preparatory exam blocks), how a
// typed answer is compared with a model answer, and the writing stage of a grade.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "curriculum_units/modern_unit_data.h"
#include "platform/core/json.h"

namespace exam_skills_drills {
// "primary" for the primary grades (p4 .. p6), "sec" for the secondary ones, "prep" otherwise.
QString stageKeyForGrade(const QString &gradeId);
// Trimmed, lower case, one run of . ! ? at the very end removed, white space runs made one
// space; a space before a removed final mark stays.
QString normAnswer(const QString &text);
// The rewrite items {"raw", "ans"} of the grade's unit: its brackets items (each raw once),
// for prep3 then the prep3 rewrite models not yet listed; else the prep3 models of the unit.
QList<Json> rewritesFor(const UnitList &units, const QString &gradeId, int unitNumber);
// The dialogues {"text", "answers"} of the grade's unit: the preparatory dialogues for the
// prep grades, else the unit's box-fill items, else the prep3 dialogues of the unit number.
QList<Json> dialoguesFor(const UnitList &units, const QString &gradeId, int unitNumber);
// The built-in item shown when a grade has no rewrite item at all.
Json fallbackRewrite();
bool rewriteIsRight(const QString &typed, const Json &item);
// The forms a model answer accepts: split at "/" (with the white space around it), each
// normalised, empty ones dropped.
QStringList acceptedForms(const QString &modelAnswer);
bool blankIsRight(const QString &typed, const QString &modelAnswer);
// The model answers of a dialogue as texts; how many blanks it shows (at most four).
QStringList dialogueAnswers(const Json &dialogue);
int shownBlanks(const Json &dialogue);
}  // namespace exam_skills_drills
