#include "primary_banks/primary_upper_bank.h"

#include "primary_banks/primary_content_loader.h"

namespace {

// Each grade's records are built once, on first use, and shared by every later list.
const UnitList &primary5Units() {
  static const UnitList units = primary_content::loadGrade(QStringLiteral(":/primary_banks/content/grade5.json"));
  return units;
}

const UnitList &primary6Units() {
  static const UnitList units = primary_content::loadGrade(QStringLiteral(":/primary_banks/content/grade6.json"));
  return units;
}

}  // namespace

// A fresh list each call (the caller may change it); the records in it are the shared ones.
UnitList PrimaryUpperBank::units() {
  UnitList all = primary5Units();
  all += primary6Units();
  return all;
}
