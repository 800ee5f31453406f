// The built-in term-1 units of sec3, built once and shared.
#pragma once
#include "curriculum_units/modern_unit_data.h"

class Sec3Bank {
 public:
  static const UnitList &sec3Units();
};
