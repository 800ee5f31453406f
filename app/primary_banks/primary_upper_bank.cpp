#include "primary_banks/primary_upper_bank.h"

// Content arrives with the bank's data files; until then the bank has no units.
UnitList PrimaryUpperBank::units() {
  static const UnitList units;
  return units;
}
