#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <algorithm>

#include "curriculum_fixtures.h"
#include "services/global_snack_bar_hook.h"
#include "support/coro.h"
#include "support/waits.h"

using fixtures::CurriculumTest;

namespace {

Json bankUnit(int number, const QString &title) {
  return Json{{"unit_number", number},
              {"title", title.toStdString()},
              {"title_ar", "وحدة"},
              {"mcqs", Json::array({Json{{"question", "JSON question " + std::to_string(number) + " ...."},
                                         {"options", {"go", "goes", "went", "gone"}},
                                         {"correct_answer_key", "B"},
                                         {"focus", "Grammar"}}})}};
}

Json bankOf(std::initializer_list<int> numbers) {
  Json units = Json::array();
  for (int n : numbers) units.push_back(bankUnit(n, QStringLiteral("Bank topic %1").arg(n)));
  return Json{{"units", units}};
}

QList<BankUnit> load(const QString &hubId) { return runTask(QuestionBankHubService::loadUnitsForGrade(hubId)); }

}  // namespace

class QuestionBankHubTest : public CurriculumTest {
 protected:
  void SetUp() override {
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(fixtures::units(fixtures::kAllGrades));
    GlobalSnackBarHook::install(
        [this](const QString &message, const QString &, const SnackBarAction &) { told_ << message; });
  }
  void TearDown() override { GlobalSnackBarHook::install({}); }
  QStringList told_;
};

TEST_F(QuestionBankHubTest, EveryGradeGetsMergedUnitsWhateverItsBankFile) {
  writeBank("primary4_english4_comprehensive_bank.json", bankOf({1, 2, 3}));
  writeBank("sec1_general_comprehensive_bank.json", bankOf({2, 7}));
  writeAsset("prep1_english7_comprehensive_bank.json", "{ not json");
  writeBank("sec3_general_comprehensive_bank.json", Json{{"units", {bankUnit(1, "Fine"), Json{{"unit_number", "2"}}}}});
  writeBank("sec2_bac_comprehensive_bank.json", Json{{"units", {Json{{"title", "T"}, {"questions", {{"a", 1}}}}}}});

  runTask(QuestionBankHubService::ensureExamBankMerged());
  ASSERT_TRUE(ComprehensiveCurriculumBank::isMergedWithJsonBanks());

  for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades()) {
    const UnitList units = ComprehensiveCurriculumBank::getUnitsForGrade(grade.examEngineGradeId());
    ASSERT_FALSE(units.isEmpty()) << grade.hubId.toStdString();
    for (const UnitRef &unit : units) {
      EXPECT_EQ(unit->curriculumTitle, grade.titleEn);
      EXPECT_EQ(unit->gradeNameAr, grade.titleAr);
      EXPECT_EQ(unit->gradeId, grade.examEngineGradeId());
    }
  }
  // Good banks give their own units, paired by number with the built-in units.
  const UnitList p4 = ComprehensiveCurriculumBank::getUnitsForGrade("p4");
  ASSERT_EQ(p4.size(), 3);
  EXPECT_EQ(p4[1]->unitTitleEn, "Unit 2: Bank topic 2");
  EXPECT_EQ(p4[1]->mcqs.first()["q"], "JSON question 2 ....");
  EXPECT_EQ(p4[1]->writing.first()["title"], "Write p4 u2");
  // Unit 7 has no built-in partner: it prints its own items and no other unit's.
  const UnitList sec1 = ComprehensiveCurriculumBank::getUnitsForGrade("sec1");
  ASSERT_EQ(sec1.size(), 2);
  EXPECT_EQ(sec1[1]->unitNumber, 7);
  EXPECT_TRUE(sec1[1]->writing.isEmpty());
  ASSERT_EQ(sec1[1]->mcqs.size(), 1);
  EXPECT_EQ(sec1[1]->mcqs.first()["q"], "JSON question 7 ....");
  // A missing, malformed or unreadable bank gives the built-in units under the bank's titles.
  for (const char *grade : {"prep1", "prep2", "sec3", "sec2_bac"}) {
    const UnitList units = ComprehensiveCurriculumBank::getUnitsForGrade(grade);
    ASSERT_EQ(units.size(), 6) << grade;
    EXPECT_EQ(units[2]->unitTitleEn, QStringLiteral("Unit 3: Built-in ") + grade);
    EXPECT_EQ(units[2]->mcqs, ComprehensiveCurriculumBank::getBaseUnitsForGrade(grade)[2]->mcqs);
  }
  // One debug line per bank that failed (sec2_bac's "questions" is no list), and one message
  // for the user naming every grade now on built-in content.
  const QString all = lines_.join('\n');
  EXPECT_EQ(lines_.size(), 7) << all.toStdString();  // prep1, sec3, sec2_bac, and four missing
  EXPECT_EQ(lines_.filter("QuestionBankHubService.loadUnitsForGrade error: ").size(), 7) << all.toStdString();
  EXPECT_TRUE(all.contains("\"questions\" is not a list")) << all.toStdString();
  ASSERT_TRUE(eventually([&] { return !told_.isEmpty(); }));
  ASSERT_EQ(told_.size(), 1);
  for (const char *grade : {"prep1", "prep2", "prep3", "sec3", "sec2_bac", "primary5", "primary6"}) {
    const BankGradeInfo &info = *std::find_if(QuestionBankHubService::supportedGrades().begin(),
                                              QuestionBankHubService::supportedGrades().end(),
                                              [&](const BankGradeInfo &g) { return g.hubId == grade; });
    EXPECT_TRUE(told_[0].contains(info.titleAr)) << grade;
  }
  EXPECT_TRUE(told_[0].contains(QStringLiteral(u"المحتوى المدمج")));
  EXPECT_FALSE(told_[0].contains(QStringLiteral(u"الصف الرابع الابتدائي")));

  // The second pass and later loads read nothing again.
  const UnitList before = ComprehensiveCurriculumBank::getUnitsForGrade("p4");
  removeAssets();
  lines_.clear();
  runTask(QuestionBankHubService::ensureExamBankMerged());
  EXPECT_EQ(ComprehensiveCurriculumBank::getUnitsForGrade("p4"), before);
  EXPECT_EQ(load("primary4").size(), 3);
  EXPECT_TRUE(lines_.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(told_.size(), 1);  // told once per process
}

TEST_F(QuestionBankHubTest, FallbackUnitsMirrorTheBuiltInUnits) {
  writeBank("prep3_english9_comprehensive_bank.json", Json{{"units", Json::array()}});
  const QList<BankUnit> units = load("prep3");
  ASSERT_EQ(units.size(), 6);
  const BankUnit &u = units[1];
  EXPECT_EQ(u.unitNumber, 2);
  EXPECT_EQ(u.assignedChapter, 2);
  EXPECT_EQ(u.title, "Built-in prep3");
  EXPECT_EQ(u.titleAr, "الوحدة 2");
  EXPECT_EQ(u.grammarFocus, QStringList({"Present simple", "Adverbs 2"}));
  EXPECT_EQ(u.facts, QStringList({"Present simple • Adverbs 2"}));
  EXPECT_EQ(u.chapterTitle, "The School Garden Project (Chapter 2)");
  ASSERT_EQ(u.vocabulary.size(), 2);
  EXPECT_EQ(u.vocabulary[0].word, "word2");
  EXPECT_EQ(u.vocabulary[0].partOfSpeech, "vocabulary");
  EXPECT_TRUE(u.mcqs.isEmpty() && u.conceptChecks.isEmpty() && u.terminologyTasks.isEmpty() &&
              u.novelQuestions.isEmpty());
  EXPECT_FALSE(u.mockExam.has_value());
}

TEST_F(QuestionBankHubTest, UnknownHubIdLoadsTheFirstGradeAndKeepsIt) {
  writeBank("sec3_general_comprehensive_bank.json", bankOf({4}));
  const QList<BankUnit> units = load("kg");
  ASSERT_EQ(units.size(), 1);
  EXPECT_EQ(units[0].unitNumber, 4);
  removeAssets();
  EXPECT_EQ(load("kg").size(), 1);
}

TEST_F(QuestionBankHubTest, MockExamsPairByPositionAndExercisesByNumber) {
  Json units = Json::array();
  for (int i = 0; i < 4; ++i) units.push_back(Json{{"title", "U" + std::to_string(i)}});
  units[0]["unit_number"] = 1;
  units[1]["mock_exam"] = Json{{"total_marks", 20}};
  units.push_back("not a unit");
  Json exercises =
      Json::array({Json{{"unit_number", 4}, {"id", "for position 4"}}, Json{{"unit_number", 1.7}, {"id", "one"}}, 9});
  Json bank = Json::object();
  bank["units"] = units;
  bank["sample_mock_exams"] = Json::array({Json{{"total_marks", 11}}, Json{{"total_marks", 12}}, 3});
  bank["assessment_book"] = Json{{"exercises", exercises}};
  writeBank("primary5_english5_comprehensive_bank.json", bank);
  const QList<BankUnit> loaded = load("primary5");
  ASSERT_EQ(loaded.size(), 4);
  EXPECT_EQ(loaded[0].mockExam->totalMarks, 11);
  EXPECT_EQ(loaded[1].mockExam->totalMarks, 20);  // its own mock exam wins
  EXPECT_FALSE(loaded[2].mockExam.has_value());
  EXPECT_EQ(loaded[0].raw["assessment_book_exercises"][0]["id"], "one");
  EXPECT_TRUE(loaded[1].raw["assessment_book_exercises"].empty());
  // The fourth unit has no number: it reads as unit 1 but takes the exercises of unit 4.
  EXPECT_EQ(loaded[3].unitNumber, 1);
  EXPECT_EQ(loaded[3].raw["assessment_book_exercises"][0]["id"], "for position 4");
}

TEST_F(QuestionBankHubTest, NoBuiltInUnitsAtAll) {
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(UnitList{});
  writeBank("primary6_english6_comprehensive_bank.json", bankOf({1, 2}));
  runTask(QuestionBankHubService::ensureExamBankMerged());
  // A good bank stands on its own; a grade with neither bank nor built-in units has none.
  const UnitList p6 = ComprehensiveCurriculumBank::getUnitsForGrade("p6");
  ASSERT_EQ(p6.size(), 2);
  EXPECT_EQ(p6[0]->mcqs.size(), 1);
  EXPECT_TRUE(p6[0]->writing.isEmpty());
  EXPECT_TRUE(load("prep1").isEmpty());
  EXPECT_EQ(ComprehensiveCurriculumBank::findUnit("prep1", 2)->unitNumber, 2);
}

TEST(BankGrades, OfferedGradesFollowRoleAndPreferredGrade) {
  auto hubIds = [](const QList<BankGradeInfo> &grades) {
    QStringList out;
    for (const auto &g : grades) out << g.hubId;
    return out;
  };
  const QStringList all = {"sec3", "sec2_bac", "sec1", "prep3", "prep2", "prep1", "primary4", "primary5", "primary6"};
  EXPECT_EQ(hubIds(QuestionBankHubService::getGradesForUser(true, "p4")), all);
  const QList<QPair<QString, QStringList>> cases = {
      {"m2", {"prep2"}},
      {"P6 ", {"primary6"}},
      {"sec2_gen", {"sec2_bac"}},
      {"s1", {"sec1"}},
      {"primary4", {"primary4"}},
      {"kg", {"primary4", "primary5", "primary6"}},
      {"p2", {"primary4", "primary5", "primary6"}},
      {"", {"sec3"}},
      {"general", {"sec3"}},
      {"kg1", {"sec3"}},
  };
  for (const auto &[grade, expected] : cases)
    EXPECT_EQ(hubIds(QuestionBankHubService::getGradesForUser(false, grade)), expected) << grade.toStdString();

  QStringList examIds;
  for (const auto &g : QuestionBankHubService::supportedGrades()) examIds << g.examEngineGradeId();
  EXPECT_EQ(examIds, QStringList({"sec3", "sec2_bac", "sec1", "prep3", "prep2", "prep1", "p4", "p5", "p6"}));
}
