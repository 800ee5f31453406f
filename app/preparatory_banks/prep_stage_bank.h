// The built-in term-1 units of prep1, prep2 and prep3 (a new list over shared records).
#pragma once
#include "curriculum_units/modern_unit_data.h"

class PrepStageBank {
 public:
  static UnitList units();

 private:
  // Each grade's six records, built on first read and held for the life of the process.
  static const UnitList &prep1Units();
  static const UnitList &prep2Units();
  static const UnitList &prep3Units();
};
