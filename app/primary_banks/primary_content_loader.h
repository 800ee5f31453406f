// Reads one grade's built-in units from its content file.
//
// The file is {"grade": {shared fields}, "units": [unit objects]}: the shared fields
// (grade id, Arabic grade name, curriculum title) are written once and copied into every
// unit, each unit's number is its position from 1, and every "___" in a text becomes the
// 24-full-stop blank the exam pages print, so nobody counts dots by hand.
#pragma once
#include <QString>

#include "curriculum_units/modern_unit_data.h"

namespace primary_content {

// Expands every blank marker in the string values of a JSON tree, keeping key order.
Json expandBlanks(const Json &value);

// Builds the units of one grade file; empty (with one error line) when the file is unreadable.
UnitList loadGrade(const QString &resourcePath);

}  // namespace primary_content
