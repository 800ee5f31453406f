/*
 * Compares each unit of the bank with its expected row and checks the grades as a whole. Units are
 * looked up by grade and number, then passed with their row to unitProblems, which returns an
 * empty list when all is well. The broken-copy test shows that those checks do react, by changing
 * one thing in a valid unit at a time. The last test covers the list that units() returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "preparatory_banks/prep_stage_bank.h"
#include "unit_validator.h"

namespace {

// Returns a plain pointer that owns nothing. It outlives the temporary list from units() because
// the bank keeps the same record objects between calls, as the last test checks. The result is
// null if no unit matches.
const ModernUnitData *findUnit(const QString &grade, int number) {
  for (const UnitRef &u : PrepStageBank::units()) {
    if (u->gradeId == grade && u->unitNumber == number) return u.get();
  }
  return nullptr;
}

QList<ModernUnitData> gradeUnits(const QString &grade) {
  QList<ModernUnitData> out;
  for (const UnitRef &u : PrepStageBank::units()) {
    if (u->gradeId == grade) out << *u;
  }
  return out;
}

class PrepUnitContent : public testing::TestWithParam<UnitRow> {};

}  // namespace

TEST_P(PrepUnitContent, MatchesItsRow) {
  const UnitRow &row = GetParam();
  const ModernUnitData *unit = findUnit(row.grade, row.unit);
  ASSERT_NE(unit, nullptr);
  const QStringList problems = unitProblems(*unit, row);
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllUnits, PrepUnitContent, testing::ValuesIn(prepUnitRows()),
                         [](const testing::TestParamInfo<UnitRow> &info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, so the row for prep2 unit 3 becomes prep2_unit3.
                           return (info.param.grade + QStringLiteral("_unit%1").arg(info.param.unit)).toStdString();
                         });

TEST(PrepStageBank, GradesHoldTheirSixUnitsInOrder) {
  for (const QString &grade : {QStringLiteral("prep1"), QStringLiteral("prep2"), QStringLiteral("prep3")}) {
    const QStringList problems = gradeProblems(grade, gradeUnits(grade));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  }
}

TEST(PrepStageBank, ValidatorCatchesABrokenCopy) {
  using Break = std::function<void(ModernUnitData &)>;
  struct Case {
    const char *what;
    int row;  // index into the rows: 0 is prep1 unit 1, 6 prep2 unit 1, 12 prep3 unit 1
    Break breakIt;
  };
  // Must outlive the cases, since the first break captures it by reference and runs only in the
  // loop below.
  const QString dots(24, u'.');
  const std::vector<Case> cases = {
      {"blank of 23 dots", 0,
       [&](ModernUnitData &u) {
         u.mcqs[0]["q"] = json::toStd(json::string(u.mcqs[0], "q").replace(dots, QString(23, u'.')));
       }},
      {"right option not first", 0, [](ModernUnitData &u) { u.mcqs[1]["correct"] = 2; }},
      {"three options", 0, [](ModernUnitData &u) { u.mcqs[2]["options"].erase(3); }},
      {"extra key", 0, [](ModernUnitData &u) { u.writing[0]["note"] = "x"; }},
      {"keys out of order", 0,
       [](ModernUnitData &u) {
         // The values stay the same and only their order changes. This counts as a break because
         // Json keeps keys in insertion order; a type that sorted them would rebuild an equal
         // object.
         u.brackets[1] = Json{{"ans", u.brackets[1]["ans"]}, {"raw", u.brackets[1]["raw"]}};
       }},
      {"story tag without its space", 0,
       [](ModernUnitData &u) {
         u.punctuation[0]["raw"] =
             json::toStd(json::string(u.punctuation[0], "raw").remove(QStringLiteral("] ")).insert(0, u']'));
       }},
      {"missing story item", 0, [](ModernUnitData &u) { u.punctuation.removeLast(); }},
      {"answer missing from the box", 0, [](ModernUnitData &u) { u.boxFill[0]["box"][0] = "zzz"; }},
      {"prep2 box in blank order", 8,
       [](ModernUnitData &u) {
         Json &model = u.boxFill[0];
         const Json answers = model["answers"];
         // With answers a, b, c and a box of c, x, a, b, the new box is a, b, c, x. The words are
         // the same, so only their order is left to report.
         Json box = answers;  // the answers in blank order, then the distractor
         for (const Json &w : model["box"])
           if (std::find(answers.begin(), answers.end(), w) == answers.end()) box.push_back(w);
         model["box"] = box;
       }},
      {"gaps out of order", 1,
       [](ModernUnitData &u) {
         u.boxFill[0]["text"] =
             json::toStd(json::string(u.boxFill[0], "text").replace(QStringLiteral("(1)"), QStringLiteral("(5)")));
       }},
      {"repeated vocabulary", 0, [](ModernUnitData &u) { u.vocabulary[1] = u.vocabulary[0]; }},
      {"grammar title changed", 0,
       [](ModernUnitData &u) { u.grammarTitle.replace(QStringLiteral(" • "), QStringLiteral(", ")); }},
      {"listening answer of two words", 0,
       [](ModernUnitData &u) { u.listening[0]["questions"][0]["ans"] = "two words"; }},
      {"named pool filled", 0, [](ModernUnitData &u) { u.mrqPool << Json::object(); }},
      {"rewrite cue not used", 3, [](ModernUnitData &u) { u.brackets[0]["ans"] = "Drink a lot of water."; }},
      {"fixed passage question changed", 7,
       [](ModernUnitData &u) { u.passages[1]["open"][1]["q"] = "Why is cooperation important?"; }},
      {"fixed passage title answer stale", 8,
       [](ModernUnitData &u) { u.passages[1]["title"] = "Passage 2: Something Else"; }},
      {"prep3 box not empty", 12, [](ModernUnitData &u) { u.boxFill[0]["box"].push_back("word"); }},
      {"prep3 dialogue line lost", 13,
       [](ModernUnitData &u) {
         // Keeps the first nine lines, numbers 0 to 8, so the text needs at least ten for this to
         // remove anything.
         u.boxFill[0]["text"] = json::toStd(json::string(u.boxFill[0], "text").section(u'\n', 0, 8));
       }},
      {"prep3 statement not true or false", 14,
       [](ModernUnitData &u) { u.listening[0]["questions"][0]["ans"] = "Yes"; }},
      {"prep3 passage too long", 15,
       [](ModernUnitData &u) {
         u.passages[0]["passage"] = json::toStd(json::string(u.passages[0], "passage").repeated(2));
       }},
  };
  for (const Case &c : cases) {
    const UnitRow &row = prepUnitRows().at(c.row);
    ModernUnitData copy = *findUnit(row.grade, row.unit);
    // Shows that the copy is valid before the break, so a problem found afterwards comes from the
    // break. Each case copies the record anew, which also leaves the bank's shared one unchanged
    // for later cases.
    ASSERT_TRUE(unitProblems(copy, row).isEmpty()) << c.what;
    c.breakIt(copy);
    EXPECT_FALSE(unitProblems(copy, row).isEmpty()) << c.what;
  }

  // Checks across a grade: prep2 repeats no vocabulary entry in any unit.
  QList<ModernUnitData> prep2 = gradeUnits(QStringLiteral("prep2"));
  // Index 4 is unit 5 and index 0 is unit 1. A check of one unit alone cannot see this repeat; it
  // takes the whole grade.
  prep2[4].vocabulary[0] = prep2[0].vocabulary[0];
  EXPECT_FALSE(gradeProblems(QStringLiteral("prep2"), prep2).isEmpty());
}

TEST(PrepStageBank, UnitsIsANewListOverSharedRecords) {
  UnitList first = PrepStageBank::units();
  const UnitList second = PrepStageBank::units();
  ASSERT_EQ(first.size(), 18);
  EXPECT_EQ(first, second);  // the same record objects, in the same order
  const struct {
    int index;
    const char *grade;
    int unit;
  } places[] = {{0, "prep1", 1}, {5, "prep1", 6}, {6, "prep2", 1}, {12, "prep3", 1}, {17, "prep3", 6}};
  for (const auto &p : places) {
    EXPECT_EQ(first[p.index]->gradeId, QLatin1String(p.grade)) << p.index;
    EXPECT_EQ(first[p.index]->unitNumber, p.unit) << p.index;
  }
  // Drops prep1 unit 1 and appends prep1 unit 2 a second time, so the list still has 18 entries
  // but different ones. The bank must still return the old list, which shows that callers can edit
  // theirs freely.
  first.removeFirst();
  first << first.front();
  EXPECT_EQ(PrepStageBank::units(), second);
}
