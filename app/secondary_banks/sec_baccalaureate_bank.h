// The built-in term-1 units of sec2_bac, built once and shared.
#pragma once
#include "curriculum_units/modern_unit_data.h"

class SecBaccalaureateBank {
 public:
  static const UnitList &baccalaureateUnits();
};
