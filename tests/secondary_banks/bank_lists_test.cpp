#include <gtest/gtest.h>

#include "secondary_banks/sec3_bank.h"
#include "secondary_banks/sec_baccalaureate_bank.h"
#include "secondary_banks/sec_general_bank.h"

namespace {

QStringList gradeAndNumber(const UnitList &units) {
  QStringList out;
  for (const UnitRef &u : units) out << QStringLiteral("%1/%2").arg(u->gradeId).arg(u->unitNumber);
  return out;
}

TEST(SecondaryBankLists, GeneralBankGivesANewListOverTheSameRecords) {
  UnitList first = SecGeneralBank::units();
  const UnitList second = SecGeneralBank::units();
  EXPECT_EQ(gradeAndNumber(first),
            QStringList({"sec1/1", "sec1/2", "sec1/3", "sec1/4", "sec1/5", "sec1/6", "sec2_gen/1", "sec2_gen/2",
                         "sec2_gen/3", "sec2_gen/4", "sec2_gen/5", "sec2_gen/6"}));
  ASSERT_EQ(first.size(), second.size());
  for (qsizetype i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].get(), second[i].get()) << i;

  first << first.front();
  first.removeAt(3);
  EXPECT_EQ(SecGeneralBank::units().size(), 12);
}

TEST(SecondaryBankLists, BaccalaureateAndThirdYearListsAreReadThemselves) {
  EXPECT_EQ(&SecBaccalaureateBank::baccalaureateUnits(), &SecBaccalaureateBank::baccalaureateUnits());
  EXPECT_EQ(&Sec3Bank::sec3Units(), &Sec3Bank::sec3Units());
  EXPECT_EQ(gradeAndNumber(SecBaccalaureateBank::baccalaureateUnits()),
            QStringList({"sec2_bac/1", "sec2_bac/2", "sec2_bac/3", "sec2_bac/4", "sec2_bac/5", "sec2_bac/6"}));
  EXPECT_EQ(gradeAndNumber(Sec3Bank::sec3Units()),
            QStringList({"sec3/1", "sec3/2", "sec3/3", "sec3/4", "sec3/5", "sec3/6"}));
}

}  // namespace
