#include "secondary_banks/sec_baccalaureate_bank.h"

// Content arrives with the bank's data files; until then the bank has no units.
const UnitList &SecBaccalaureateBank::baccalaureateUnits() {
  static const UnitList units;
  return units;
}
