#include "preparatory_banks/prep_stage_bank.h"

// Content arrives with the bank's data files; until then the bank has no units.
UnitList PrepStageBank::units() {
  static const UnitList units;
  return units;
}
