// Checks one built-in preparatory unit against its row, and each grade's units as a whole.
// Units are passed as plain records, so a test can break a copy and see it reported.
#pragma once
#include <QStringList>

#include "curriculum_units/modern_unit_data.h"
#include "unit_rows.h"

QStringList unitProblems(const ModernUnitData &unit, const UnitRow &row);
// Checks that span a grade's six units (repeated vocabulary, for one).
QStringList gradeProblems(const QString &gradeId, const QList<ModernUnitData> &units);
