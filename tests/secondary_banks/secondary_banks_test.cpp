#include <gtest/gtest.h>

#include <functional>

#include "secondary_bank_validator.h"
#include "secondary_banks/sec3_bank.h"
#include "secondary_banks/sec_baccalaureate_bank.h"
#include "secondary_banks/sec_general_bank.h"

namespace {

UnitList gradeUnits(const UnitList &all, const QString &gradeId) {
  UnitList out;
  for (const UnitRef &u : all)
    if (u->gradeId == gradeId) out << u;
  return out;
}

struct GradeCase {
  const char *label;
  std::function<GradeExpectation()> expectation;
  std::function<UnitList()> units;
};

const GradeCase kGrades[] = {
    {"sec1", sec1Expectation, [] { return gradeUnits(SecGeneralBank::units(), QStringLiteral("sec1")); }},
    {"sec2_gen", sec2GeneralExpectation, [] { return gradeUnits(SecGeneralBank::units(), QStringLiteral("sec2_gen")); }},
    {"sec2_bac", sec2BaccalaureateExpectation, [] { return SecBaccalaureateBank::baccalaureateUnits(); }},
    {"sec3", sec3Expectation, [] { return Sec3Bank::sec3Units(); }},
};

TEST(SecondaryBanks, EveryGradeHoldsWhatItMust) {
  for (const GradeCase &grade : kGrades) {
    const QStringList problems = bankProblems(grade.expectation(), grade.units());
    EXPECT_TRUE(problems.isEmpty()) << grade.label << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
  }
}

// A copy of the first sec1 unit with one fault put in; the validator must name it.
struct Breakage {
  const char *fault;
  std::function<void(ModernUnitData &)> apply;
  const char *reported;
};

const Breakage kBreakages[] = {
    {"right option not first", [](ModernUnitData &u) { u.mcqs[0]["correct"] = 1; }, "correct is not 0"},
    {"three options", [](ModernUnitData &u) { u.mcqs[1]["options"].erase(3); }, "four options"},
    {"short gap", [](ModernUnitData &u) { u.mcqs[2]["q"] = "He ....... late."; }, "lacks a gap"},
    {"passage MCQ answer moved", [](ModernUnitData &u) { u.passages[0]["mcqs"][3]["correct"] = 2; }, "passage MCQ 4 correct"},
    {"multi-select pair changed", [](ModernUnitData &u) { u.mrqPool[0]["correctIndices"] = Json::array({0, 2}); }, "expected [1, 3]"},
    {"multi-select pair unsorted", [](ModernUnitData &u) { u.mrqPool[2]["correctIndices"] = Json::array({2, 0}); }, "expected [0, 2]"},
    {"translation order swapped", [](ModernUnitData &u) { u.translationPool.swapItemsAt(2, 3); }, "translation 3 direction"},
    {"translation answer in English", [](ModernUnitData &u) { u.translationPool[0]["ans"] = "Egypt"; }, "languages"},
    {"box answer missing from box", [](ModernUnitData &u) { u.boxFill[0]["answers"][0] = "nowhere"; }, "not in box"},
    {"novel prefix chapter", [](ModernUnitData &u) { u.punctuation[1]["raw"] = "[The Old Man and the Sea Ch 2] Why?"; }, "novel item 2 prefix"},
    {"listening answer flipped", [](ModernUnitData &u) { u.listening[0]["questions"][0]["ans"] = "False"; }, "false statements"},
    {"reorder item added", [](ModernUnitData &u) { u.reorderPool << Json{{"raw", "a / b"}, {"ans", "b a"}}; }, "reorder items"},
    {"vocabulary repeated", [](ModernUnitData &u) { u.vocabulary[1] = u.vocabulary[0].toUpper(); }, "repeated"},
    {"title changed", [](ModernUnitData &u) { u.unitTitleAr += QLatin1Char(' '); }, "Arabic title"},
    {"grade id", [](ModernUnitData &u) { u.gradeId = QStringLiteral("sec2_gen"); }, "grade id"},
};

TEST(SecondaryBanks, ValidatorCatchesABrokenCopy) {
  const UnitList sec1 = gradeUnits(SecGeneralBank::units(), QStringLiteral("sec1"));
  ASSERT_EQ(sec1.size(), 6);
  for (const Breakage &b : kBreakages) {
    ModernUnitData copy = *sec1[0];
    b.apply(copy);
    UnitList broken = sec1;
    broken[0] = std::make_shared<const ModernUnitData>(copy);
    const QString problems = bankProblems(sec1Expectation(), broken).join(QLatin1Char('\n'));
    EXPECT_TRUE(problems.contains(QLatin1String(b.reported))) << b.fault << " gave:\n" << problems.toStdString();
  }
  EXPECT_FALSE(bankProblems(sec1Expectation(), sec1.mid(0, 5)).isEmpty()) << "a missing unit";
}

}  // namespace
