/*
 * Loads the sec3 folder on the first call; an empty result is kept, not retried.
 */
#include "secondary_banks/sec3_bank.h"

#include "secondary_banks/secondary_unit_reader.h"

const UnitList &Sec3Bank::sec3Units() {
  static const UnitList units = secondary_content::loadGrade(QStringLiteral(":/secondary_banks/content/sec3"));
  return units;
}
