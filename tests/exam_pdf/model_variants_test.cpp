#include <gtest/gtest.h>

#include <QFile>

#include "exam_document/exam_model_b_generator.h"
#include "platform/core/random.h"

namespace {

QList<Json> listOf(const Json &array) {
  return array.is_array() ? QList<Json>(array.begin(), array.end()) : QList<Json>{};
}
Json arrayOf(const QList<Json> &list) {
  Json out = Json::array();
  for (const Json &v : list) out.push_back(v);
  return out;
}

ModelVariantSections sectionsFromJson(const Json &o) {
  ModelVariantSections s;
  s.modelLetter = json::string(o, "modelLetter");
  s.gradeTermLine = json::string(o, "gradeTermLine");
  s.mcqs = listOf(o.value("mcqs", Json::array()));
  s.boxFill = o.value("boxFill", Json::object());
  s.listeningQuestions = listOf(o.value("listeningQuestions", Json::array()));
  s.rewriteItems = listOf(o.value("rewriteItems", Json::array()));
  s.bracketItems = listOf(o.value("bracketItems", Json::array()));
  s.mrqs = listOf(o.value("mrqs", Json::array()));
  s.gradeId = json::string(o, "gradeId");
  return s;
}

Json sectionsToJson(const ModelVariantSections &s) {
  return Json{{"modelLetter", json::toStd(s.modelLetter)},
              {"gradeTermLine", json::toStd(s.gradeTermLine)},
              {"mcqs", arrayOf(s.mcqs)},
              {"boxFill", s.boxFill},
              {"listeningQuestions", arrayOf(s.listeningQuestions)},
              {"rewriteItems", arrayOf(s.rewriteItems)},
              {"bracketItems", arrayOf(s.bracketItems)},
              {"mrqs", arrayOf(s.mrqs)},
              {"gradeId", json::toStd(s.gradeId)}};
}

Json loadGolden() {
  QFile file(QStringLiteral(":/fixtures/model_variants_golden.json"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return json::parse(file.readAll()).value_or(Json());
}

Json mcq(const Json &options, const Json &correct, const char *ans = nullptr) {
  Json item{{"q", "Pick one"}, {"options", options}, {"focus", "vocab"}};
  if (!correct.is_null()) item["correct"] = correct;
  if (ans) item["ans"] = ans;
  return item;
}

Json raw(const char *text) { return Json{{"raw", text}, {"ans", text}}; }

QStringList texts(const Json &array) {
  QStringList out;
  for (const Json &v : array) out << json::asText(v);
  return out;
}

TEST(ModelVariants, NormalisesTheLetter) {
  const std::pair<const char *, const char *> cases[] = {{"b", "B"}, {" B ", "B"}, {"B", "B"}, {"d", "D"},
                                                         {"E", "A"}, {"", "A"},    {"AB", "A"}};
  for (const auto &[given, expected] : cases) {
    EXPECT_EQ(ExamModelBGenerator::normalizeLetter(QString::fromUtf8(given)), QString::fromUtf8(expected)) << given;
  }
}

TEST(ModelVariants, KeepsOneModelMarkerOnTheHeaderLine) {
  ModelVariantSections exam;
  exam.gradeTermLine = QStringLiteral("4th Primary (English 4) • First Term 2026/2027   (Model C)");
  ModelVariantSections modelD = exam;
  ExamModelBGenerator::transformToModelVariant(exam, QStringLiteral("A"));
  EXPECT_EQ(exam.gradeTermLine, QStringLiteral("4th Primary (English 4) • First Term 2026/2027"));
  EXPECT_EQ(exam.modelLetter, QStringLiteral("A"));

  ExamModelBGenerator::transformToModelVariant(modelD, QStringLiteral("d"));
  EXPECT_EQ(modelD.gradeTermLine, QStringLiteral("4th Primary (English 4) • First Term 2026/2027 (Model D)"));
  EXPECT_EQ(modelD.modelLetter, QStringLiteral("D"));
}

TEST(ModelVariants, ModelAChangesNoItem) {
  ModelVariantSections exam;
  exam.mcqs = {mcq({"a", "b", "c", "d"}, 1)};
  exam.bracketItems = {raw("1"), raw("2"), raw("3")};
  const Json before = sectionsToJson(exam);
  ExamModelBGenerator::transformToModelVariant(exam, QStringLiteral("E"));
  Json after = sectionsToJson(exam);
  after["modelLetter"] = before.at("modelLetter");
  EXPECT_EQ(after, before);
}

struct McqCase {
  const char *name;
  Json item;
  const char *letter;
  const char *expectedCorrectText;
};

TEST(ModelVariants, OptionReorderFollowsTheRightAnswer) {
  const McqCase cases[] = {
      {"index", mcq({"a", "b", "c", "d"}, 1), "B", "b"},
      {"answer letter", mcq({"w", "x", "y", "z"}, nullptr, "C"), "C", "y"},
      {"index out of range uses the letter", mcq({"w", "x", "y", "z"}, 9, "b"), "D", "x"},
      {"answer text", mcq({"w", "x", "y", "z"}, nullptr, " z "), "B", "z"},
      {"two options", mcq({"yes", "no"}, 0), "C", "yes"},
  };
  for (const McqCase &c : cases) {
    SeededRandom random(7);
    const Json out = ExamModelBGenerator::reorderMcqOptions(c.item, QString::fromUtf8(c.letter), random);
    const QStringList options = texts(out.at("options"));
    EXPECT_EQ(json::asText(out.at("ans")), QString::fromUtf8(c.expectedCorrectText)) << c.name;
    EXPECT_EQ(options.at(out.at("correct").get<int>()), QString::fromUtf8(c.expectedCorrectText)) << c.name;
    EXPECT_NE(options, texts(c.item.at("options"))) << c.name << ": the order must change";
    EXPECT_EQ(out.at("focus"), c.item.at("focus")) << c.name;
  }
}

TEST(ModelVariants, ModelBRotatesEveryOptionAway) {
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    SeededRandom random(seed);
    const Json out = ExamModelBGenerator::reorderMcqOptions(mcq({"a", "b", "c", "d"}, 1), QStringLiteral("B"), random);
    const QStringList options = texts(out.at("options"));
    const int shift = static_cast<int>(options.indexOf(QStringLiteral("a")));
    ASSERT_GE(shift, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(options.at((i + shift) % 4), QString(QChar(u'a' + i)));
  }
}

TEST(ModelVariants, UnanswerableOrTinyItemsKeepTheirShape) {
  SeededRandom random(1);
  const Json single = mcq({"only"}, 0);
  EXPECT_EQ(ExamModelBGenerator::reorderMcqOptions(single, QStringLiteral("B"), random), single);

  const Json letterE = mcq({"w", "x", "y", "z"}, nullptr, "e");
  const Json out = ExamModelBGenerator::reorderMcqOptions(letterE, QStringLiteral("C"), random);
  EXPECT_EQ(json::asText(out.at("ans")), QStringLiteral("e"));
  EXPECT_EQ(out.at("correct"), 0);

  const Json fourOptions{{"q", "m"}, {"options", {"a", "b", "c", "d"}}, {"correctIndices", {0, 1}}};
  EXPECT_EQ(ExamModelBGenerator::reorderMrqOptions(fourOptions, random), fourOptions);
  const Json noCorrect{{"q", "m"}, {"options", {"a", "b", "c", "d", "e"}}, {"correctIndices", Json::array()}};
  EXPECT_EQ(ExamModelBGenerator::reorderMrqOptions(noCorrect, random), noCorrect);
}

TEST(ModelVariants, MultiSelectKeepsItsRightOptions) {
  const Json item{{"q", "m"}, {"options", {"a", "b", "c", "d", "e"}}, {"correctIndices", {1, 3}}, {"focus", "f"}};
  SeededRandom random(5);
  const Json out = ExamModelBGenerator::reorderMrqOptions(item, random);
  const QStringList options = texts(out.at("options"));
  QStringList right;
  for (const Json &i : out.at("correctIndices")) right << options.at(i.get<int>());
  right.sort();
  EXPECT_EQ(right, (QStringList{"b", "d"}));
  EXPECT_EQ(out.at("focus"), "f");
}

TEST(ModelVariants, ReordersListeningAndRewriteByTheirRules) {
  ModelVariantSections exam;
  exam.gradeId = QStringLiteral("prep1");
  for (const char *q : {"1", "2", "3", "4", "5", "6", "7"}) exam.listeningQuestions << Json{{"q", q}};
  exam.rewriteItems = {raw("1"), raw("2"), raw("3"), raw("4")};
  ModelVariantSections modelC = exam;
  ModelVariantSections threeRewrites = exam;
  threeRewrites.rewriteItems.removeLast();

  ExamModelBGenerator::transformToModelVariant(exam, QStringLiteral("B"));
  ASSERT_EQ(exam.listeningQuestions.size(), 5);
  EXPECT_EQ(exam.listeningQuestions.at(0).at("q"), "2");
  EXPECT_EQ(exam.listeningQuestions.at(1).at("q"), "1");
  QStringList rest;
  for (int i = 2; i < 5; ++i) rest << json::asText(exam.listeningQuestions.at(i).at("q"));
  rest.sort();
  EXPECT_EQ(rest, (QStringList{"3", "4", "5"}));
  QStringList rewrites;
  for (const Json &r : exam.rewriteItems) rewrites << json::asText(r.at("raw"));
  EXPECT_EQ(rewrites, (QStringList{"3", "4", "1", "2"}));

  ExamModelBGenerator::transformToModelVariant(modelC, QStringLiteral("C"));
  EXPECT_EQ(modelC.listeningQuestions.at(0).at("q"), "1");
  EXPECT_EQ(modelC.listeningQuestions.at(1).at("q"), "2");

  ExamModelBGenerator::transformToModelVariant(threeRewrites, QStringLiteral("D"));
  EXPECT_EQ(threeRewrites.rewriteItems, (QList<Json>{raw("1"), raw("2"), raw("3")}));
}

TEST(ModelVariants, PinnedVariantsOfTheFixtureExam) {
  const Json golden = loadGolden();
  ASSERT_TRUE(golden.is_object());
  const ModelVariantSections input = sectionsFromJson(golden.at("input"));
  for (const char *letter : {"B", "C", "D"}) {
    ModelVariantSections exam = input;
    ExamModelBGenerator::transformToModelVariant(exam, QString::fromUtf8(letter));
    const Json actual = sectionsToJson(exam);
    EXPECT_EQ(actual, golden.value(letter, Json())) << "model " << letter << " is now:\n" << actual.dump(2);

    ModelVariantSections again = input;
    ExamModelBGenerator::transformToModelVariant(again, QString::fromUtf8(letter));
    EXPECT_EQ(sectionsToJson(again), actual) << "model " << letter << " must repeat";
  }

  // Model B moves every option but keeps each item's right answer.
  ModelVariantSections modelB = input;
  ExamModelBGenerator::transformToModelVariant(modelB, QStringLiteral("B"));
  const QStringList rightTexts = {"am", "hot", "spoon", "climb"};
  ASSERT_EQ(modelB.mcqs.size(), rightTexts.size());
  for (int i = 0; i < rightTexts.size(); ++i) {
    const Json &after = modelB.mcqs.at(i);
    EXPECT_EQ(after.at("q"), input.mcqs.at(i).at("q"));
    EXPECT_NE(after.at("options"), input.mcqs.at(i).at("options"));
    EXPECT_EQ(json::asText(after.at("options").at(after.at("correct").get<int>())), rightTexts.at(i));
    EXPECT_EQ(json::asText(after.at("ans")), rightTexts.at(i));
  }
}

}  // namespace
