#include <gtest/gtest.h>

#include <functional>

#include "grade_expectations.h"
#include "primary_banks/primary_connect_bank.h"
#include "primary_banks/primary_upper_bank.h"

namespace {

struct GradeSource {
  const char *name;
  GradeExpectation (*expectation)();
  std::function<UnitList()> units;
};

const QList<GradeSource> &grades() {
  static const QList<GradeSource> list = {
      {"p4", grade4Expectation, [] { return PrimaryConnectBank::english4Units(); }},
      {"p5", grade5Expectation, [] { return PrimaryUpperBank::units().mid(0, 6); }},
      {"p6", grade6Expectation, [] { return PrimaryUpperBank::units().mid(6); }},
  };
  return list;
}

const GradeSource &grade(const char *name) {
  for (const GradeSource &g : grades()) {
    if (qstrcmp(g.name, name) == 0) return g;
  }
  throw std::runtime_error(name);
}

void replaceIn(Json &value, const std::string &from, const std::string &to) {
  std::string s = value.get<std::string>();
  const auto at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  value = s.replace(at, from.size(), to);
}

UnitList withChange(UnitList units, int index, const std::function<void(ModernUnitData &)> &change) {
  ModernUnitData unit = *units[index];
  change(unit);
  units[index] = std::make_shared<const ModernUnitData>(unit);
  return units;
}

}  // namespace

TEST(PrimaryBanks, EveryGradeKeepsItsCountsKeysAndFixedForms) {
  for (const GradeSource &g : grades()) {
    const QStringList problems = validateGrade(g.expectation(), g.units());
    EXPECT_TRUE(problems.isEmpty()) << g.name << ":\n" << problems.join('\n').toStdString();
  }
}

TEST(PrimaryBanks, GradeFourIsBuiltOnceAndShared) {
  const UnitList &first = PrimaryConnectBank::english4Units();
  const UnitList &second = PrimaryConnectBank::english4Units();
  EXPECT_EQ(&first, &second);
  ASSERT_EQ(first.size(), 6);
  for (int i = 0; i < first.size(); ++i) EXPECT_EQ(first[i]->unitNumber, i + 1);
}

TEST(PrimaryBanks, UpperGradesHandOutFreshListsOfSharedRecords) {
  UnitList first = PrimaryUpperBank::units();
  const UnitList second = PrimaryUpperBank::units();
  ASSERT_EQ(first.size(), 12);
  EXPECT_EQ(first, second);  // the same record objects, in the same order
  EXPECT_EQ(second[0]->gradeId, "p5");
  EXPECT_EQ(second[5]->gradeId, "p5");
  EXPECT_EQ(second[6]->gradeId, "p6");
  EXPECT_EQ(second[11]->unitNumber, 6);
  first.clear();  // the caller owns its list; the bank's lists stay whole
  EXPECT_EQ(PrimaryUpperBank::units(), second);
}

// A validator that passes everything proves nothing: each broken copy must be caught.
TEST(PrimaryBanks, ValidatorCatchesBrokenCopies) {
  struct Case {
    const char *what;
    const char *grade;
    int unit;
    std::function<void(ModernUnitData &)> change;
    const char *problem;
  };
  const std::string blank(24, '.');
  const QList<Case> cases = {
      {"23-dot blank", "p4", 0, [&](ModernUnitData &u) { replaceIn(u.mcqs[0]["q"], blank, blank.substr(1)); },
       "blank of 23"},
      {"fifth option", "p4", 0, [](ModernUnitData &u) { u.mcqs[1]["options"].push_back("extra"); }, "5 options"},
      {"repeated option", "p4", 0, [](ModernUnitData &u) { u.mcqs[2]["options"][3] = u.mcqs[2]["options"][0]; },
       "repeated option"},
      {"right option not first", "p4", 1, [](ModernUnitData &u) { u.passages[0]["mcqs"][0]["correct"] = 1; },
       "correct must be 0"},
      {"tag out of order", "p4", 4, [](ModernUnitData &u) { u.mcqs[0]["tag"] = "[SB]"; }, "tag [SB]"},
      {"unknown key", "p4", 2, [](ModernUnitData &u) { u.brackets[0]["note"] = "x"; }, "keys [raw,ans,note]"},
      {"bracket without spaces", "p4", 2, [](ModernUnitData &u) { replaceIn(u.brackets[1]["raw"], "( ", "("); },
       "exactly one '( word )'"},
      {"answer outside its box", "p4", 3, [](ModernUnitData &u) { u.boxFill[0]["answers"][0] = "zebra crossing"; },
       "answer not in box"},
      {"blank numbered out of order", "p4", 3, [](ModernUnitData &u) { replaceIn(u.boxFill[1]["text"], "(2)", "(3)"); },
       "numbered 3 in place 2"},
      {"lower-case answer", "p4", 5, [](ModernUnitData &u) { u.listening[0]["questions"][0]["ans"] = "true"; },
       "answer true"},
      {"capital in a punctuation prompt", "p4", 5,
       [](ModernUnitData &u) { u.punctuation[0]["raw"] = "My " + u.punctuation[0]["raw"].get<std::string>(); },
       "lower-case words"},
      {"vocabulary repeated across units", "p4", 1,
       [](ModernUnitData &u) { u.vocabulary[0] = PrimaryConnectBank::english4Units()[0]->vocabulary[0]; },
       "repeated in grade"},
      {"wrong unit number", "p4", 2, [](ModernUnitData &u) { u.unitNumber = 9; }, "unit number 9"},
      {"box in blank order", "p5", 2,
       [](ModernUnitData &u) {
         u.boxFill[0]["box"] = {"storm", "thunder", "flooded", "shelter", "drought"};
       },
       "1 boxes in blank order, expected 0"},
      {"direct question given a blank", "p5", 0,
       [&](ModernUnitData &u) { u.mcqs.last()["q"] = "How often do you brush your teeth? " + blank; },
       "a direct question has no blank"},
      {"second accepted form dropped", "p6", 5, [](ModernUnitData &u) { u.brackets[0]["ans"] = "mustn't"; },
       "1 answers with two forms, expected 2"},
      {"scientist left out of punctuation", "p6", 2, [](ModernUnitData &u) { u.punctuation.removeFirst(); },
       "no punctuation item is about the scientist"},
      {"missing writing topic", "p4", 0, [](ModernUnitData &u) { u.writing.removeLast(); },
       "writing: 2 items, expected 3"},
  };
  for (const Case &c : cases) {
    const GradeSource &g = grade(c.grade);
    const QStringList problems = validateGrade(g.expectation(), withChange(g.units(), c.unit, c.change));
    EXPECT_FALSE(problems.filter(QString::fromUtf8(c.problem)).isEmpty()) << c.what << ":\n"
                                                                          << problems.join('\n').toStdString();
  }
}
