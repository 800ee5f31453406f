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
    {"sec2_gen", sec2GeneralExpectation,
     [] { return gradeUnits(SecGeneralBank::units(), QStringLiteral("sec2_gen")); }},
    {"sec2_bac", sec2BaccalaureateExpectation, [] { return SecBaccalaureateBank::baccalaureateUnits(); }},
    {"sec3", sec3Expectation, [] { return Sec3Bank::sec3Units(); }},
};

TEST(SecondaryBanks, EveryGradeHoldsWhatItMust) {
  for (const GradeCase &grade : kGrades) {
    const QStringList problems = bankProblems(grade.expectation(), grade.units());
    EXPECT_TRUE(problems.isEmpty()) << grade.label << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
  }
}

// A copy of one unit with one fault put in; the validator must name it.
struct Breakage {
  const char *fault;
  size_t grade;  // index into kGrades
  std::function<void(ModernUnitData &)> apply;
  const char *reported;
};

const Breakage kBreakages[] = {
    {"right option not first", 0, [](ModernUnitData &u) { u.mcqs[0]["correct"] = 1; }, "correct is not 0"},
    {"three options", 0, [](ModernUnitData &u) { u.mcqs[1]["options"].erase(3); }, "four options"},
    {"short gap", 0, [](ModernUnitData &u) { u.mcqs[2]["q"] = "He ....... late."; }, "lacks a gap"},
    {"extra key", 0, [](ModernUnitData &u) { u.mcqs[3]["focus"] = "Grammar"; }, "MCQ 4 has keys"},
    {"passage MCQ answer moved", 0, [](ModernUnitData &u) { u.passages[0]["mcqs"][3]["correct"] = 2; },
     "passage MCQ 4 correct"},
    {"multi-select pair changed", 0,
     [](ModernUnitData &u) {
       u.mrqPool[0]["correctIndices"] = Json::array({0, 2});
     },
     "expected [1, 3]"},
    {"multi-select pair unsorted", 0,
     [](ModernUnitData &u) {
       u.mrqPool[2]["correctIndices"] = Json::array({2, 0});
     },
     "expected [0, 2]"},
    {"translation order swapped", 0, [](ModernUnitData &u) { u.translationPool.swapItemsAt(2, 3); },
     "translation 3 direction"},
    {"translation answer in English", 0, [](ModernUnitData &u) { u.translationPool[0]["ans"] = "Egypt"; }, "languages"},
    {"box answer missing from box", 0, [](ModernUnitData &u) { u.boxFill[0]["answers"][0] = "nowhere"; }, "not in box"},
    {"dialogue colons out of line", 0,
     [](ModernUnitData &u) {
       u.boxFill[0]["text"] = json::toStd(
           json::string(u.boxFill[0], "text").replace(QStringLiteral("Guide   :"), QStringLiteral("Guide :")));
     },
     "colons do not line up"},
    {"novel prefix chapter", 0,
     [](ModernUnitData &u) { u.punctuation[1]["raw"] = "[The Old Man and the Sea Ch 2] Why?"; }, "novel item 2 prefix"},
    {"listening answer flipped", 0, [](ModernUnitData &u) { u.listening[0]["questions"][0]["ans"] = "False"; },
     "false statements"},
    {"reorder item added", 0,
     [](ModernUnitData &u) {
       u.reorderPool << Json{{"raw", "a / b"}, {"ans", "b a"}};
     },
     "reorder items"},
    {"vocabulary repeated", 0, [](ModernUnitData &u) { u.vocabulary[1] = u.vocabulary[0].toUpper(); }, "repeated"},
    {"title changed", 0, [](ModernUnitData &u) { u.unitTitleAr += QLatin1Char(' '); }, "Arabic title"},
    {"grade id", 0, [](ModernUnitData &u) { u.gradeId = QStringLiteral("sec2_gen"); }, "grade id"},
    {"find-and-replace place without meaning", 2,
     [](ModernUnitData &u) {
       u.boxFill[0]["text"] =
           json::toStd(json::string(u.boxFill[0], "text").replace(QStringLiteral("(1) ["), QStringLiteral("(1) (")));
     },
     "box fill 1 gaps: 4 instead of 5"},
    {"translation choice not last", 3, [](ModernUnitData &u) { u.mcqs.swapItemsAt(0, u.mcqs.size() - 1); },
     "mentions translation"},
    {"correction without parentheses", 3,
     [](ModernUnitData &u) { u.brackets[0]["raw"] = "She has been born in 2008."; }, "bracket 1 should mark"},
    {"multi-select item in a grade without them", 3,
     [](ModernUnitData &u) {
       u.mrqPool << Json{{"q", "?"}};
     },
     "multi-select items: 1 instead of 0"},
};

TEST(SecondaryBanks, ValidatorCatchesABrokenCopy) {
  for (const Breakage &b : kBreakages) {
    const GradeCase &grade = kGrades[b.grade];
    const UnitList units = grade.units();
    ASSERT_EQ(units.size(), 6) << grade.label;
    ModernUnitData copy = *units[0];
    b.apply(copy);
    UnitList broken = units;
    broken[0] = std::make_shared<const ModernUnitData>(copy);
    const QString problems = bankProblems(grade.expectation(), broken).join(QLatin1Char('\n'));
    EXPECT_TRUE(problems.contains(QLatin1String(b.reported))) << b.fault << " gave:\n" << problems.toStdString();
  }
  const UnitList sec1 = kGrades[0].units();
  EXPECT_FALSE(bankProblems(sec1Expectation(), sec1.mid(0, 5)).isEmpty()) << "a missing unit";
}

}  // namespace
