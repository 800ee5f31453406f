#include "primary_banks/primary_connect_bank.h"

// Content arrives with the bank's data files; until then the bank has no units.
const UnitList &PrimaryConnectBank::english4Units() {
  static const UnitList units;
  return units;
}
