// The built-in units of sec1 followed by the second-year general track (a new list over shared records).
#pragma once
#include "curriculum_units/modern_unit_data.h"

class SecGeneralBank {
 public:
  static UnitList units();

 private:
  static const UnitList &sec1Units();
  static const UnitList &sec2GeneralUnits();
};
