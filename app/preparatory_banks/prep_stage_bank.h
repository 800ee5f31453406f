// The built-in term-1 units of prep1, prep2 and prep3 (a new list over shared records).
#pragma once
#include "curriculum/modern_unit_data.h"

class PrepStageBank {
 public:
  static UnitList units();
};
