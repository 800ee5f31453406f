// The built-in term-1 units of grades p5 then p6 (a new list over shared records).
#pragma once
#include "curriculum_units/modern_unit_data.h"

class PrimaryUpperBank {
 public:
  static UnitList units();
};
