#include "primary_banks/primary_connect_bank.h"

#include "primary_banks/primary_content_loader.h"

// Built on the first read and kept unchanged for the life of the process, so every reader
// shares the same six records.
const UnitList &PrimaryConnectBank::english4Units() {
  static const UnitList units = primary_content::loadGrade(QStringLiteral(":/primary_banks/content/grade4.json"));
  return units;
}
