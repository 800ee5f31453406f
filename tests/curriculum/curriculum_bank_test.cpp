#include <gtest/gtest.h>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum_fixtures.h"

using fixtures::CurriculumTest;

namespace {

QStringList ids(const UnitList &units) {
  QStringList out;
  for (const UnitRef &u : units) out << u->gradeId + QString::number(u->unitNumber);
  return out;
}

}  // namespace

TEST(CurriculumGradeIds, AliasesNormalise) {
  const QList<QPair<QString, QString>> cases = {
      {" SEC2 ", "sec2_bac"}, {"sec2_gen", "sec2_bac"}, {"s2", "sec2_bac"}, {"bac", "sec2_bac"}, {"Primary4", "p4"},
      {"p5", "p5"},           {"primary6", "p6"},       {"M1", "prep1"},    {"prep2", "prep2"},  {"m3", "prep3"},
      {"s1", "sec1"},         {"S3", "sec3"},           {"kg", "p6"},       {"p1", "p6"},        {"", "p6"},
      {"prep4", "p6"},        {"general", "p6"},
  };
  for (const auto &[input, expected] : cases)
    EXPECT_EQ(ComprehensiveCurriculumBank::normalizeGradeId(input), expected) << input.toStdString();
}

TEST(CurriculumGradeIds, EnglishHeaderFollowsTheCatalogue) {
  EXPECT_EQ(ComprehensiveCurriculumBank::getEnglishGradeHeader("bac"), "2nd Year Secondary (Egyptian Baccalaureate)");
  EXPECT_EQ(ComprehensiveCurriculumBank::getEnglishGradeHeader("nonsense"), "6th Primary (English 6)");
  QStringList catalogue;
  for (const auto &entry : ComprehensiveCurriculumBank::gradeCatalog()) catalogue << entry.id;
  EXPECT_EQ(catalogue, fixtures::kAllGrades);
}

class CurriculumBankTest : public CurriculumTest {};

TEST_F(CurriculumBankTest, LookupsAnswerFromBuiltInUnitsBeforeTheMerge) {
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(fixtures::units({"p4", "p6", "sec2_bac"}, 2));
  EXPECT_FALSE(ComprehensiveCurriculumBank::isMergedWithJsonBanks());
  EXPECT_EQ(ids(ComprehensiveCurriculumBank::allUnits()), ids(ComprehensiveCurriculumBank::baseUnits()));
  EXPECT_EQ(ids(ComprehensiveCurriculumBank::getUnitsForGrade("sec2_gen")), QStringList({"sec2_bac1", "sec2_bac2"}));
  // A grade without units of its own is served by p6.
  EXPECT_EQ(ids(ComprehensiveCurriculumBank::getUnitsForGrade("prep3")), QStringList({"p61", "p62"}));
  // A missing unit number gives the grade's first unit.
  EXPECT_EQ(ComprehensiveCurriculumBank::findUnit("p4", 9)->unitNumber, 1);
  EXPECT_EQ(ComprehensiveCurriculumBank::findUnit("p4", 2)->gradeId, "p4");
}

TEST_F(CurriculumBankTest, MergedUnitsReplaceBuiltInUnitsOfTheirGradeOnly) {
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(fixtures::units({"p4", "p5", "sec3"}, 2));
  ComprehensiveCurriculumBank::registerMergedGradeUnits("p5", {});  // ignored
  EXPECT_FALSE(ComprehensiveCurriculumBank::isMergedWithJsonBanks());

  const UnitList merged = {fixtures::unit("p4", 2)};
  ComprehensiveCurriculumBank::registerMergedGradeUnits("Primary4", merged);
  EXPECT_TRUE(ComprehensiveCurriculumBank::isMergedWithJsonBanks());
  EXPECT_EQ(ComprehensiveCurriculumBank::getUnitsForGrade("p4"), merged);
  // Unit 1 exists only among the built-in units, so it is no longer found.
  EXPECT_EQ(ComprehensiveCurriculumBank::findUnit("p4", 1), merged.first());
  EXPECT_EQ(ids(ComprehensiveCurriculumBank::allUnits()), QStringList({"p42", "p51", "p52", "sec31", "sec32"}));
  EXPECT_EQ(ids(ComprehensiveCurriculumBank::baseUnits()).size(), 6);
}

TEST_F(CurriculumBankTest, NoBuiltInUnitsStillGivesAUnitToRead) {
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(UnitList{});
  EXPECT_TRUE(ComprehensiveCurriculumBank::getUnitsForGrade("sec1").isEmpty());
  const UnitRef unit = ComprehensiveCurriculumBank::findUnit(" S1 ", 4);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->gradeId, "sec1");
  EXPECT_EQ(unit->unitNumber, 4);
  EXPECT_TRUE(unit->mcqs.isEmpty());
}
