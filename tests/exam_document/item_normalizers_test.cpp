#include <gtest/gtest.h>

#include "exam_document/exam_item_normalizers.h"
#include "fixture_units.h"

using namespace exam_items;

namespace {

QStringList texts(const Json &array) {
  QStringList out;
  for (const Json &v : array) out << json::asText(v);
  return out;
}

struct McqCase {
  const char *name;
  Json item;
  int seed;
  QStringList options;
  int correct;
};

TEST(ItemNormalizers, PrepareMcqFillsOptionsAndPlacesTheAnswer) {
  const McqCase cases[] = {
      // q of length 10 + seed 0: target 2, so options 0 and 2 trade places.
      {"swap",
       Json{{"q", "0123456789"}, {"options", {"a", "b", "c", "d"}}, {"correct", 0}},
       0,
       {"c", "b", "a", "d"},
       2},
      {"no options", Json{{"q", "0123456789"}}, 0, {"Option C", "Option B", "Option A", "Option D"}, 2},
      {"two options",
       Json{{"q", "012345"}, {"options", {"a", "b"}}, {"correct", 1}},
       0,
       {"a", "b", "Option 3", "Option 4"},
       1},
      {"text correct counts as 0",
       Json{{"q", "01234"}, {"options", {"a", "b", "c", "d"}}, {"correct", "b"}},
       0,
       {"b", "a", "c", "d"},
       1},
      {"correct 7 counts as 3",
       Json{{"q", "012"}, {"options", {"a", "b", "c", "d"}}, {"correct", 7}},
       0,
       {"a", "b", "c", "d"},
       3},
      {"seed moves the answer",
       Json{{"q", "0123456789"}, {"options", {"a", "b", "c", "d"}}, {"correct", 0}},
       1,
       {"b", "a", "c", "d"},
       1},
      {"no q", Json{{"options", {"a", "b", "c", "d", "e"}}, {"correct", 1}}, 0, {"a", "b", "c", "d", "e"}, 1},
  };
  for (const McqCase &c : cases) {
    const Json out = prepareMcq(c.item, c.seed);
    EXPECT_EQ(texts(out.at("options")), c.options) << c.name;
    EXPECT_EQ(out.at("correct"), c.correct) << c.name;
  }
}

TEST(ItemNormalizers, PrepareMcqDropsTheStockInstructionAndKeepsOtherKeys) {
  const Json item{{"q", "choose the expression that best completes the sentence.\n\n  I ___ happy."},
                  {"options", {"am", "is", "are", "be"}},
                  {"correct", 0},
                  {"focus", "grammar"},
                  {"tag", "U1"}};
  const Json out = prepareMcq(item, 0);
  EXPECT_EQ(out.at("q"), "I ___ happy.");
  EXPECT_EQ(out.at("focus"), "grammar");
  EXPECT_EQ(out.at("tag"), "U1");
  // The answer's position comes from the question as the bank wrote it.
  const int c = static_cast<int>(json::asText(item.at("q")).size() % 6);
  const int targets[] = {1, 2, 0, 3, 2, 1};
  EXPECT_EQ(out.at("correct"), targets[c]);
  EXPECT_EQ(out.at("options").at(targets[c]), "am");
}

TEST(ItemNormalizers, PrepareMrqKeepsFiveOptionsAndTwoAnswers) {
  const std::pair<Json, std::vector<int>> cases[] = {
      {Json{{"correctIndices", {3, 3}}}, {0, 3}},
      {Json{{"correctIndices", {6, 9}}}, {0, 4}},
      {Json::object(), {0, 1}},
      {Json{{"correctIndices", {4, "x", 1.7, 2}}}, {1, 2}},
      {Json{{"correctIndices", Json::array()}}, {0, 1}},
  };
  for (const auto &[item, expected] : cases) {
    const Json out = prepareMrq(item);
    EXPECT_EQ(out.at("correctIndices"), Json(expected)) << item.dump();
    EXPECT_EQ(out.at("options").size(), 5u);
  }
  EXPECT_EQ(texts(prepareMrq(Json{{"options", {"a", "b", "c", "d", "e", "f"}}}).at("options")),
            (QStringList{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(texts(prepareMrq(Json::object()).at("options")),
            (QStringList{"Option A", "Option B", "Option C", "Option D", "Option E"}));
}

TEST(ItemNormalizers, SectionItemsGetTheirShapeAndDefaults) {
  EXPECT_EQ(preparePunctuation(Json{{"raw", "hi sam"}, {"ans", "Hi, Sam."}, {"corrected", "Hi Sam!"}}),
            (Json{{"raw", "hi sam"}, {"ans", "Hi Sam!"}, {"corrected", "Hi Sam!"}}));
  EXPECT_EQ(preparePunctuation(Json::object()), (Json{{"raw", ""}, {"ans", ""}, {"corrected", ""}}));
  EXPECT_EQ(prepareBoxFill(Json{{"box", {"a", 2}}}, 1),
            (Json{{"name", "Model 2"}, {"box", {"a", "2"}}, {"text", ""}, {"answers", Json::array()}}));
  EXPECT_EQ(prepareParagraph(Json::object(), 0),
            (Json{{"title", "Topic 1"}, {"guiding", Json::array()}, {"sample", ""}}));

  const Json passage = prepareComprehension(
      Json{{"title", "  "}, {"passage", "Text"}, {"mcqs", {fixtureMcq(1)}}, {"open", {Json{{"q", "Why?"}}}}}, 2);
  EXPECT_EQ(passage.at("title"), "Reading Passage 3");
  EXPECT_EQ(passage.at("mcqs").at(0), prepareMcq(fixtureMcq(1), 3));
  EXPECT_EQ(passage.at("open"), (Json::array({Json{{"q", "Why?"}, {"ans", ""}}})));
}

TEST(ItemNormalizers, CyclicWindowWrapsAndNeverRepeats) {
  QList<Json> pool;
  for (int i = 0; i < 5; ++i) pool << i;
  const std::tuple<qint64, qint64, QList<Json>> cases[] = {
      {3, 4, {3, 4, 0, 1}}, {12, 2, {2, 3}}, {-1, 2, {4, 0}}, {1, 9, {1, 2, 3, 4, 0}}, {0, 0, {}}};
  for (const auto &[start, count, expected] : cases) EXPECT_EQ(cyclicWindow(pool, start, count), expected) << start;
  EXPECT_TRUE(cyclicWindow({}, 3, 3).isEmpty());
}

TEST(ItemNormalizers, DifficultyOrdersThePools) {
  EXPECT_EQ(mcqDifficultyScore(
                Json{{"q", "Although it rained, we went out."}, {"focus", "Grammar trap"}, {"rationale", "because"}}),
            9);
  EXPECT_EQ(mcqDifficultyScore(Json{{"q", "Hi"}, {"arabicRationale", "  "}}), 0);

  const Json easy{{"q", "Hi"}};
  const Json medium{{"q", "A question that is thirty long"}};
  const Json hard{{"q", "Despite the rain"}, {"focus", "inference"}};
  const QList<Json> pool = {medium, hard, easy};
  EXPECT_EQ(orderedMcqPoolForDifficulty(pool, ExamDifficultyProfile::ministryBalanced), pool);
  EXPECT_EQ(orderedMcqPoolForDifficulty(pool, ExamDifficultyProfile::standard), (QList<Json>{easy, medium, hard}));
  EXPECT_EQ(orderedMcqPoolForDifficulty(pool, ExamDifficultyProfile::challenge), (QList<Json>{hard, medium, easy}));
  EXPECT_EQ(orderedMcqPoolForDifficulty({hard}, ExamDifficultyProfile::challenge), (QList<Json>{hard}));

  const QList<Json> brackets = {Json{{"raw", "mid one"}}, Json{{"raw", "a"}}, Json::object(),
                                Json{{"raw", "longest one"}}};
  EXPECT_EQ(valuesOf(orderedBracketsPoolForDifficulty(brackets, ExamDifficultyProfile::standard), "raw"),
            (QStringList{"", "a", "mid one", "longest one"}));
  EXPECT_EQ(valuesOf(orderedBracketsPoolForDifficulty(brackets, ExamDifficultyProfile::challenge), "raw"),
            (QStringList{"longest one", "mid one", "a", ""}));
}

}  // namespace
