// The fixed values of each primary grade's built-in content: grade fields, unit and grammar
// titles, row names, counts, tags and the grade's own form rules.
#pragma once
#include "bank_validator.h"

GradeExpectation grade4Expectation();
GradeExpectation grade5Expectation();
GradeExpectation grade6Expectation();
