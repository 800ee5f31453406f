// The built-in term-1 units of grade p4, built once and shared.
#pragma once
#include "curriculum_units/modern_unit_data.h"

class PrimaryConnectBank {
 public:
  static const UnitList &english4Units();
};
