#include <gtest/gtest.h>

#include "curriculum/curriculum_exam_engine.h"
#include "curriculum_fixtures.h"

using fixtures::CurriculumTest;

class CumulativeUnitTest : public CurriculumTest {
 protected:
  void SetUp() override { ComprehensiveCurriculumBank::setBaseUnitsForTesting(fixtures::units({"p5"})); }
  static UnitRef build(const QList<int> &numbers, const QString &grade = "p5") {
    return ModernCurriculumBank::buildCumulativeUnit(grade, numbers);
  }
};

TEST_F(CumulativeUnitTest, TitlesNameTheUnitsOrTheWholeTerm) {
  struct Case {
    QList<int> numbers;
    QString en, ar;
    int unitNumber;
  };
  const QList<Case> cases = {
      {{3, 1, 3}, "Units 1 & 3 — Cumulative Exam", "امتحان تراكمي على الوحدات (1 ، 3)", 1},
      {{1, 2, 3}, "Units 1, 2, 3 — Cumulative Exam", "امتحان تراكمي على الوحدات (1 ، 2 ، 3)", 1},
      {{6, 5, 4, 3, 2, 1}, "Full Term Comprehensive Exam (Units 1–6)", "امتحان شامل على كامل الترم (الوحدات 1–6)", 1},
      {{2, 9}, "Units 2 & 9 — Cumulative Exam", "امتحان تراكمي على الوحدات (2 ، 9)", 2},
  };
  for (const Case &c : cases) {
    const UnitRef unit = build(c.numbers);
    EXPECT_EQ(unit->unitTitleEn, c.en);
    EXPECT_EQ(unit->unitTitleAr, c.ar);
    EXPECT_EQ(unit->unitNumber, c.unitNumber);
    EXPECT_EQ(unit->gradeId, "p5");
  }
}

TEST_F(CumulativeUnitTest, ThreeUnitGradeIsNeverAFullTerm) {
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(fixtures::units({"p5"}, 3));
  EXPECT_EQ(build({1, 2, 3})->unitTitleEn, "Units 1, 2, 3 — Cumulative Exam");
}

TEST_F(CumulativeUnitTest, OneOrNoNumberGivesTheStoredUnit) {
  EXPECT_EQ(build({4}), ComprehensiveCurriculumBank::findUnit("p5", 4));
  EXPECT_EQ(build({}), ComprehensiveCurriculumBank::findUnit("p5", 1));
}

TEST_F(CumulativeUnitTest, PoolsInterleaveAndDropRepeatedKeys) {
  const Json shared = {{"q", "Shared question ...."}, {"options", {"a", "b", "c", "d"}}, {"correct", 1}};
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(
      UnitList{fixtures::unit("p5", 1,
                              [&](ModernUnitData &u) {
                                u.mcqs = {Json{{"q", "a1"}}, Json{{"q", "a2"}}, Json{{"q", "a3"}}};
                                u.grammarTitle = " Past simple ";
                              }),
               fixtures::unit("p5", 2,
                              [&](ModernUnitData &u) {
                                u.mcqs = {Json{{"q", "  A1 "}}, Json{{"q", "b2"}}};
                                u.grammarTitle = "";
                              }),
               fixtures::unit("p5", 3, [&](ModernUnitData &u) {
                 u.mcqs = {Json{{"q", "c1"}}};
               })});
  const UnitRef unit = build({1, 2, 3});
  QStringList questions;
  for (const Json &m : unit->mcqs) questions << QString::fromStdString(m["q"].get<std::string>());
  EXPECT_EQ(questions, QStringList({"a1", "c1", "a2", "b2", "a3"}));
  EXPECT_EQ(unit->grammarTitle, "Past simple • Present simple • Adverbs 3");
  EXPECT_EQ(unit->vocabulary, QStringList({"word1", "word2", "word3", "common"}));
}

TEST_F(CumulativeUnitTest, MissingUnitFoldsTheFirstUnitWithItself) {
  const UnitRef unit = build({1, 9});
  const UnitRef first = ComprehensiveCurriculumBank::findUnit("p5", 1);
  EXPECT_EQ(unit->mcqs.size(), 1);
  EXPECT_EQ(unit->listening.size(), 2);  // listening groups carry no key, so both stay
  EXPECT_EQ(unit->unitTitleEn, "Units 1 & 9 — Cumulative Exam");
  EXPECT_EQ(unit->mcqs.first(), first->mcqs.first());
}
