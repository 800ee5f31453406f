// Checks a grade's unit records against what the grade must hold and lists every problem found,
// so a test can show both a clean bank and that a broken copy is caught.
#pragma once
#include <QStringList>

#include "bank_expectations.h"
#include "curriculum_units/modern_unit_data.h"

QStringList bankProblems(const GradeExpectation &expected, const UnitList &units);
