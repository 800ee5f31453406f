#include "secondary_banks/sec_general_bank.h"

// Content arrives with the bank's data files; until then the bank has no units.
UnitList SecGeneralBank::units() {
  static const UnitList units;
  return units;
}
