#include <gtest/gtest.h>

#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_secondary_selection.h"
#include "fixture_units.h"

using namespace exam_selection;

namespace {

Json mcqWith(int k, const char *focus, const char *q = nullptr) {
  Json item = fixtureMcq(k, focus);
  if (q) item["q"] = q;
  return item;
}

TEST(Sec12Mcqs, BalancesVocabularyGrammarAndWriting) {
  QList<Json> pool;
  for (int i = 0; i < 8; ++i) pool << mcqWith(i, "Vocabulary");
  for (int i = 10; i < 16; ++i) pool << mcqWith(i, "Grammar");
  pool << mcqWith(20, "other", "Choose the best topic sentence") << mcqWith(21, "Writing skills")
       << mcqWith(22, "Writing");
  pool << mcqWith(30, "multiple select") << mcqWith(31, "vocab", "A translation task");
  Json fiveOptions = mcqWith(32, "vocab");
  fiveOptions["options"].push_back("e");
  pool << fiveOptions;

  const QList<Json> chosen = selectSec12Mcqs(pool, false);
  EXPECT_EQ(valuesOf(chosen, "q"), (QStringList{"Q0", "Q1", "Q2", "Q3", "Q4", "Q5", "Q10", "Q11", "Q12", "Q13",
                                                "Choose the best topic sentence", "Q21"}));
  for (int i = 0; i < chosen.size(); ++i) {
    const Json bank =
        *std::find_if(pool.begin(), pool.end(), [&](const Json &p) { return p.at("q") == chosen.at(i).at("q"); });
    EXPECT_EQ(chosen.at(i), exam_items::prepareMcq(bank, i));
  }

  // Odd models walk every bucket from the end; the first item gets seed 2.
  const QList<Json> odd = selectSec12Mcqs(pool, true);
  EXPECT_EQ(valuesOf(odd, "q").mid(0, 6), (QStringList{"Q7", "Q6", "Q5", "Q4", "Q3", "Q2"}));
  EXPECT_EQ(odd.first(), exam_items::prepareMcq(pool.at(7), 2));
}

TEST(Sec12Mcqs, FillsFromTheWholePoolAndSkipsRepeatedQuestions) {
  QList<Json> vocabulary;
  for (int i = 0; i < 20; ++i) vocabulary << mcqWith(i, "synonym");
  EXPECT_EQ(valuesOf(selectSec12Mcqs(vocabulary, false), "q"),
            (QStringList{"Q0", "Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9", "Q10", "Q11"}));

  const QList<Json> repeated = {mcqWith(1, "vocab"), mcqWith(2, "vocab", "Q1"), mcqWith(3, "grammar")};
  EXPECT_EQ(valuesOf(selectSec12Mcqs(repeated, false), "q"), (QStringList{"Q1", "Q3"}));

  // No item with exactly four options: the whole pool, in bank order or reversed.
  QList<Json> threeOptions;
  for (int i = 0; i < 3; ++i) {
    Json item = mcqWith(i, "grammar");
    item["options"].erase(3);
    threeOptions << item;
  }
  EXPECT_EQ(valuesOf(selectSec12Mcqs(threeOptions, false), "q"), (QStringList{"Q0", "Q1", "Q2"}));
  EXPECT_EQ(valuesOf(selectSec12Mcqs(threeOptions, true), "q"), (QStringList{"Q2", "Q1", "Q0"}));
  EXPECT_TRUE(selectSec12Mcqs({}, false).isEmpty());
}

TEST(TwoWayTranslations, GivesTwoItemsPerDirection) {
  const Json en{{"direction", "en_to_ar"}, {"text", "E0"}};
  QList<Json> pool = {en};
  for (int i = 0; i < 3; ++i) pool << Json{{"direction", "ar_to_en"}, {"text", json::toStd("A" + QString::number(i))}};

  const QList<Json> modelA = selectTwoWayTranslations(pool, false);
  EXPECT_EQ(valuesOf(modelA, "text"), (QStringList{"E0", "E0", "A0", "A1"}));
  EXPECT_EQ(valuesOf(modelA, "direction"), (QStringList{"en_to_ar", "en_to_ar", "ar_to_en", "ar_to_en"}));
  EXPECT_EQ(valuesOf(selectTwoWayTranslations(pool, true), "text"), (QStringList{"E0", "E0", "A2", "A1"}));

  QList<Json> five;
  for (int i = 0; i < 5; ++i) five << Json{{"text", json::toStd("E" + QString::number(i))}};
  EXPECT_EQ(valuesOf(selectTwoWayTranslations(five, true), "text"), (QStringList{"E2", "E3"}));
  const QList<Json> undirected = selectTwoWayTranslations(five.mid(0, 2), false);
  EXPECT_EQ(valuesOf(undirected, "direction"), (QStringList{"en_to_ar", "en_to_ar"}));
  EXPECT_TRUE(selectTwoWayTranslations({}, true).isEmpty());
}

TEST(AdvancedSelection, RewriteFallsBackToTheFixedItems) {
  ModernUnitData unit = fixtureUnit(QStringLiteral("sec1"), 1, PoolSizes{.brackets = 0});
  const NoPrepExamBlocks none;
  const QList<Json> modelA = selectAdvancedRewrite(unit, none, 0);
  ASSERT_EQ(modelA.size(), 5);
  EXPECT_TRUE(json::asText(modelA.first().at("raw")).startsWith("If she does not hurry"));
  const QList<Json> modelB = selectAdvancedRewrite(unit, none, 1);
  EXPECT_EQ(modelB.first(), modelA.at(2));
  EXPECT_EQ(modelB.at(3), modelA.at(0));

  // Bank items first (trimmed, blank ones left out), then prep3 models not seen yet, then the
  // fixed items until eight.
  unit.brackets = {Json{{"raw", " rw u1 m0 0 (word). "}, {"ans", " x "}}, Json{{"raw", "blank answer"}, {"ans", " "}}};
  const FakePrepExamBlocks blocks;
  const QList<Json> mixed = selectAdvancedRewrite(unit, blocks, 3);
  EXPECT_EQ(valuesOf(selectAdvancedRewrite(unit, blocks, 0), "raw").first(), QStringLiteral("rw u1 m0 0 (word)."));
  EXPECT_EQ(valuesOf(mixed, "raw"), (QStringList{"rw u1 m2 0 (word).", "rw u1 m2 1 (word).", "rw u1 m2 2 (word).",
                                                 "rw u1 m0 0 (word).", "rw u1 m0 1 (word)."}));
}

TEST(AdvancedSelection, TakesTenChoiceQuestionsFromAnyPool) {
  const ModernUnitData unit = fixtureUnit(QStringLiteral("p4"), 1, PoolSizes{.mcqs = 4});
  const QList<Json> modelC = selectAdvancedMcqs(unit, 2);
  EXPECT_EQ(valuesOf(modelC, "q"), (QStringList{"Q2", "Q3", "Q0", "Q1", "Q2", "Q3", "Q0", "Q1", "Q2", "Q3"}));
  for (int i = 0; i < modelC.size(); ++i)
    EXPECT_EQ(modelC.at(i), exam_items::prepareMcq(unit.mcqs.at((2 + i) % 4), i + 2));
  EXPECT_TRUE(selectAdvancedMcqs(fixtureUnit(QStringLiteral("p4"), 1, PoolSizes{.mcqs = 0}), 1).isEmpty());
}

}  // namespace
