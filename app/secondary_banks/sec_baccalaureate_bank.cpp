/*
 * Loads the sec2_bac folder on the first call; concurrent first callers wait for that one load.
 */
#include "secondary_banks/sec_baccalaureate_bank.h"

#include "secondary_banks/secondary_unit_reader.h"

const UnitList &SecBaccalaureateBank::baccalaureateUnits() {
  static const UnitList units = secondary_content::loadGrade(QStringLiteral(":/secondary_banks/content/sec2_bac"));
  return units;
}
