#include "secondary_banks/sec_general_bank.h"

#include "secondary_banks/secondary_unit_reader.h"

const UnitList &SecGeneralBank::sec1Units() {
  static const UnitList units = secondary_content::loadGrade(QStringLiteral(":/secondary_banks/content/sec1"));
  return units;
}

const UnitList &SecGeneralBank::sec2GeneralUnits() {
  static const UnitList units = secondary_content::loadGrade(QStringLiteral(":/secondary_banks/content/sec2_gen"));
  return units;
}

// A fresh list each call, so a caller may add to or drop from it; the records stay shared.
UnitList SecGeneralBank::units() {
  UnitList all = sec1Units();
  all << sec2GeneralUnits();
  return all;
}
