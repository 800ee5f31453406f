#include <gtest/gtest.h>

#include "exam_document/exam_blueprint_registry.h"

namespace {

struct LookupCase {
  const char *id;
  bool advanced;
  const char *expected;
};

TEST(ExamBlueprintRegistry, LooksUpAliasesPrefixesAndAdvancedLevel) {
  const LookupCase cases[] = {
      {" P4 ", false, "p4"},
      {"primary5", false, "p5"},
      {"primary6", false, "p6"},
      {"sec2_bac", false, "sec2_gen"},
      {"sec2", false, "sec2_gen"},
      {"sec2_gen", false, "sec2_gen"},
      {"p7", false, "p6"},
      {"p45", false, "p4"},
      {"sec9", false, "sec1"},
      {"kg", false, "prep1"},
      {"", false, "prep1"},
      {"prep4", false, "p4"},
      {"prep9", false, "p6"},
      {"prep3", false, "prep3"},
      {"SEC3", false, "sec3"},
      {"p4", true, "p4_adv"},
      {"primary6", true, "p6_adv"},
      {"sec2_bac", true, "sec2_adv"},
      {"sec2_gen", true, "sec2_adv"},
      {"kg", true, "prep3_adv"},
      {"prep1", true, "prep1_adv"},
      {"p5_adv", false, "p5_adv"},
      {" SEC3_ADV", false, "sec3_adv"},
      {"p4_adv", true, "p4_adv"},
  };
  for (const LookupCase &c : cases) {
    EXPECT_EQ(ExamBlueprintRegistry::getBlueprint(QString::fromUtf8(c.id), c.advanced).gradeId,
              QString::fromUtf8(c.expected))
        << "id '" << c.id << "' advanced " << c.advanced;
  }
}

TEST(ExamBlueprintRegistry, HoldsNineNationalAndNineAdvancedBlueprints) {
  EXPECT_EQ(ExamBlueprintRegistry::nationalBlueprints().keys(),
            (QStringList{"p4", "p5", "p6", "prep1", "prep2", "prep3", "sec1", "sec2_gen", "sec3"}));
  EXPECT_EQ(ExamBlueprintRegistry::advancedBlueprints().size(), 9);
  for (const auto *map : {&ExamBlueprintRegistry::nationalBlueprints(), &ExamBlueprintRegistry::advancedBlueprints()}) {
    for (auto it = map->constBegin(); it != map->constEnd(); ++it) EXPECT_EQ(it.key(), it->gradeId);
  }
}

TEST(ExamBlueprintRegistry, EveryBlueprintsMarksAddUpToItsTotal) {
  for (const auto *map : {&ExamBlueprintRegistry::nationalBlueprints(), &ExamBlueprintRegistry::advancedBlueprints()}) {
    for (const ExamBlueprint &b : *map) {
      int sum = 0;
      int expectedNumber = 1;
      for (const QuestionBlueprint &q : b.questions) {
        sum += q.marks;
        EXPECT_EQ(q.number, expectedNumber++) << b.gradeId.toStdString();
        EXPECT_TRUE(q.title.startsWith(QString::number(q.number) + u'.')) << q.title.toStdString();
        if (q.type == BlueprintQuestionType::writing) {
          EXPECT_EQ(q.itemCount, 0);
          EXPECT_GT(q.writingLines, 0);
        }
      }
      EXPECT_EQ(sum, b.totalMarks) << b.gradeId.toStdString();
    }
  }
  EXPECT_EQ(ExamBlueprintRegistry::getBlueprint("sec3").totalMarks, 50);
}

TEST(ExamBlueprintRegistry, FindsQuestionsByNumber) {
  EXPECT_EQ(ExamBlueprintRegistry::getBlueprint("prep3").getQuestion(1)->type, BlueprintQuestionType::mcq);
  for (const ExamBlueprint &b : ExamBlueprintRegistry::advancedBlueprints())
    EXPECT_EQ(b.getQuestion(1)->type, BlueprintQuestionType::dialogue) << b.gradeId.toStdString();
  for (const ExamBlueprint &b : ExamBlueprintRegistry::nationalBlueprints())
    EXPECT_FALSE(b.getQuestion(9).has_value()) << b.gradeId.toStdString();
}

TEST(ExamBlueprintRegistry, KeepsTheOfficialTextsOfTheHeaderAndTitles) {
  const ExamBlueprint &prep3 = ExamBlueprintRegistry::getBlueprint("prep3");
  EXPECT_EQ(prep3.getQuestion(3)->title, QStringLiteral("3. The story: \"The School Garden Project\""));
  EXPECT_EQ(prep3.stageNameAr, QStringLiteral(u"الشهادة الإعدادية"));

  const ExamBlueprint &sec2 = ExamBlueprintRegistry::getBlueprint("sec2_bac");
  EXPECT_EQ(sec2.getQuestion(5)->title,
            QStringLiteral(u"5. The Novel (The Lost World) \u2013 Answer the following questions:"));
  EXPECT_EQ(sec2.getQuestion(7)->targetWords, 180);
  EXPECT_TRUE(sec2.allowsArabic);
  EXPECT_TRUE(sec2.getQuestion(4)->allowsArabic);
  EXPECT_FALSE(ExamBlueprintRegistry::getBlueprint("prep1").allowsArabic);

  const ExamBlueprint &p6 = ExamBlueprintRegistry::getBlueprint("p6");
  EXPECT_EQ(p6.getQuestion(8)->writingLines, 5);
  EXPECT_EQ(p6.getQuestion(8)->targetWords, 60);
  EXPECT_EQ(ExamBlueprintRegistry::getBlueprint("p5").getQuestion(8)->targetWords, 40);
  EXPECT_EQ(ExamBlueprintRegistry::getBlueprint("sec3").termLabel, QStringLiteral("Academic Year 2026/2027"));
}

TEST(ExamBlueprintRegistry, BuildsTheAdvancedLevelPerStage) {
  const ExamBlueprint &p4 = ExamBlueprintRegistry::getBlueprint("p4", true);
  EXPECT_EQ(p4.gradeNameAr, QStringLiteral(u"الصف الرابع الابتدائي — المستوى الرفيع (مدارس اللغات)"));
  EXPECT_EQ(p4.gradeHeaderEn, QStringLiteral("4th Primary (Advanced Level)"));
  EXPECT_EQ(p4.questions.size(), 6);
  EXPECT_EQ(p4.getQuestion(1)->itemCount, 4);
  EXPECT_EQ(p4.getQuestion(6)->title, QStringLiteral("6. Writing: Write a composition of about 80 words on:"));
  EXPECT_FALSE(p4.allowsArabic);

  const ExamBlueprint &prep2 = ExamBlueprintRegistry::getBlueprint("prep2", true);
  EXPECT_EQ(prep2.getQuestion(5)->title, QStringLiteral("5. Literature (Novel / Play & Poetry): Answer & comment:"));
  EXPECT_EQ(prep2.getQuestion(5)->subItemRules.first().count, 4);
  EXPECT_EQ(prep2.getQuestion(6)->marks, 10);

  const ExamBlueprint &sec3 = ExamBlueprintRegistry::getBlueprint("sec3", true);
  EXPECT_EQ(sec3.questions.size(), 7);
  EXPECT_TRUE(sec3.allowsArabic);
  EXPECT_EQ(sec3.getQuestion(6)->type, BlueprintQuestionType::translation);
  EXPECT_TRUE(sec3.getQuestion(6)->allowsArabic);
  EXPECT_EQ(sec3.questions.last().targetWords, 200);
  EXPECT_EQ(sec3.questions.last().title, QStringLiteral("7. Essay Writing: Write an essay of about 200 words on:"));
}

}  // namespace
