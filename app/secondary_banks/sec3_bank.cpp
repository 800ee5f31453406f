#include "secondary_banks/sec3_bank.h"

// Content arrives with the bank's data files; until then the bank has no units.
const UnitList &Sec3Bank::sec3Units() {
  static const UnitList units;
  return units;
}
