#include <gtest/gtest.h>

#include <functional>

#include "preparatory_banks/prep_stage_bank.h"
#include "unit_validator.h"

namespace {

// The grades whose content has landed; every row of these is checked.
const QStringList kGrades = {QStringLiteral("prep1"), QStringLiteral("prep2")};

QList<UnitRow> rowsWithContent() {
  QList<UnitRow> rows;
  for (const UnitRow &r : prepUnitRows()) {
    if (kGrades.contains(r.grade)) rows << r;
  }
  return rows;
}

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

INSTANTIATE_TEST_SUITE_P(AllUnits, PrepUnitContent, testing::ValuesIn(rowsWithContent()),
                         [](const testing::TestParamInfo<UnitRow> &info) { return (info.param.grade + QStringLiteral("_unit%1").arg(info.param.unit)).toStdString(); });

TEST(PrepStageBank, GradesHoldTheirSixUnitsInOrder) {
  for (const QString &grade : kGrades) {
    const QStringList problems = gradeProblems(grade, gradeUnits(grade));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  }
}

TEST(PrepStageBank, ValidatorCatchesABrokenCopy) {
  const UnitRow &row = prepUnitRows().at(0);
  const ModernUnitData good = *findUnit(row.grade, row.unit);
  ASSERT_TRUE(unitProblems(good, row).isEmpty());
  const std::vector<std::pair<const char *, std::function<void(ModernUnitData &)>>> breaks = {
      {"blank of 23 dots", [](ModernUnitData &u) { u.mcqs[0]["q"] = json::toStd(json::string(u.mcqs[0], "q").replace(QString(24, u'.'), QString(23, u'.'))); }},
      {"right option not first", [](ModernUnitData &u) { u.mcqs[1]["correct"] = 2; }},
      {"three options", [](ModernUnitData &u) { u.mcqs[2]["options"].erase(3); }},
      {"extra key", [](ModernUnitData &u) { u.writing[0]["note"] = "x"; }},
      {"keys out of order", [](ModernUnitData &u) { u.brackets[1] = Json{{"ans", u.brackets[1]["ans"]}, {"raw", u.brackets[1]["raw"]}}; }},
      {"story tag without its space", [](ModernUnitData &u) { u.punctuation[0]["raw"] = json::toStd(json::string(u.punctuation[0], "raw").remove(QStringLiteral("] ")).insert(0, u']')); }},
      {"missing story item", [](ModernUnitData &u) { u.punctuation.removeLast(); }},
      {"answer missing from the box", [](ModernUnitData &u) { u.boxFill[0]["box"][0] = "zzz"; }},
      {"repeated vocabulary", [](ModernUnitData &u) { u.vocabulary[1] = u.vocabulary[0]; }},
      {"grammar title changed", [](ModernUnitData &u) { u.grammarTitle.replace(QStringLiteral(" • "), QStringLiteral(", ")); }},
      {"listening answer of two words", [](ModernUnitData &u) { u.listening[0]["questions"][0]["ans"] = "two words"; }},
      {"named pool filled", [](ModernUnitData &u) { u.mrqPool << Json::object(); }},
  };
  for (const auto &[what, breakIt] : breaks) {
    ModernUnitData copy = good;
    breakIt(copy);
    EXPECT_FALSE(unitProblems(copy, row).isEmpty()) << what;
  }
}

TEST(PrepStageBank, UnitsIsANewListOverSharedRecords) {
  UnitList first = PrepStageBank::units();
  const UnitList second = PrepStageBank::units();
  ASSERT_EQ(first.size(), 6 * kGrades.size());
  EXPECT_EQ(first, second);  // the same record objects, in the same order
  EXPECT_EQ(first[0]->unitNumber, 1);
  EXPECT_EQ(first[5]->unitNumber, 6);
  first.removeFirst();
  first << first.front();
  EXPECT_EQ(PrepStageBank::units().size(), second.size());
  EXPECT_EQ(PrepStageBank::units().front(), second.front());
}
