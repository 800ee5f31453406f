#include <gtest/gtest.h>

#include "exam_ai/gemini_exam_service.h"
#include "exam_document/exam_blueprint_registry.h"

namespace {

QString prompt(const char *grade, const char *profile = "ministryBalanced",
               const QString &topic = QStringLiteral("Space")) {
  return GeminiExamService::fullExamPrompt(QStringLiteral("Curriculum"), QString::fromLatin1(profile),
                                           QString::fromLatin1(grade), QStringLiteral(u"الصف"), topic);
}

// The example object after the instruction line.
std::optional<Json> exampleOf(const QString &text, const QString &afterLine) {
  const qsizetype at = text.indexOf(afterLine);
  if (at < 0) return std::nullopt;
  return json::parse(text.mid(at + afterLine.size()));
}

TEST(AiExamPrompt, BlueprintLinesFollowTheGradesBlueprint) {
  const QString p4 = prompt("p4");
  EXPECT_TRUE(p4.contains(QStringLiteral("\n- NO Arabic text anywhere in questions or instructions.\n")));
  EXPECT_TRUE(p4.contains(QStringLiteral("- For Q1 (q1_listening): 4 True/False statements.")));
  EXPECT_TRUE(p4.contains(QStringLiteral("- For Q7 (q7_paragraph): 4 sentences (>=20 words) with 3 guiding words.")));
  EXPECT_EQ(p4.count(QStringLiteral("\n- For Q")), 7);
  EXPECT_TRUE(p4.contains(QStringLiteral(
      "  * Q7: 7. Write a paragraph of FOUR (4) sentences using the words below: (7 Marks, items: 0, target words: 20)\n")));
  EXPECT_TRUE(
      p4.contains(QStringLiteral("  * Q2: 2. Choose the correct answer from a, b, c or d: (3 Marks, items: 6)\n")))
      << "no target-words part without a word target";

  const QString sec3 = prompt("sec3");
  EXPECT_FALSE(sec3.contains(QStringLiteral("- For Q")));
  EXPECT_FALSE(sec3.contains(QStringLiteral("- NO Arabic")));
  EXPECT_TRUE(sec3.contains(QStringLiteral("- Total Marks: 50 | Time Allowed: 3 Hours | Grade: 3rd Year Secondary")));

  const QString bac = prompt("sec2_bac");
  EXPECT_TRUE(bac.contains(
      QStringLiteral("- For Q7 (q7_paragraph): essay/email topic (180 words) with NO guiding words (guiding = []).")));
  EXPECT_TRUE(bac.contains(QStringLiteral("Official Grade Specification (sec2_bac):")));
  EXPECT_TRUE(
      bac.contains(ExamBlueprintRegistry::nationalBlueprints().value(QStringLiteral("sec2_gen")).gradeHeaderEn));
  EXPECT_TRUE(prompt("sec1").contains(QStringLiteral("essay/email topic (150 words)")));
  EXPECT_TRUE(prompt("p5").contains(QStringLiteral("- For Q8 (q7_paragraph): 40 words with 3 guiding elements.")));
  EXPECT_TRUE(
      prompt("prep2").contains(QStringLiteral("3 open-ended listening questions with model answers (NO MCQ part).")));
}

TEST(AiExamPrompt, DifficultyLineByProfileName) {
  EXPECT_TRUE(prompt("p6", "standard").contains(QStringLiteral("- Difficulty Profile: STANDARD (")));
  EXPECT_TRUE(prompt("p6", "challenge").contains(QStringLiteral("- Difficulty Profile: CHALLENGE / TOP STUDENTS (")));
  for (const char *other : {"ministryBalanced", "anything"})
    EXPECT_TRUE(prompt("p6", other).contains(QStringLiteral("- Difficulty Profile: MINISTRY BALANCED (70% direct")));
}

TEST(AiExamPrompt, ExamplesAreValidJsonWithTheTopicAndKeysInOrder) {
  const QString topic = QStringLiteral("The \"Big\" Trip");
  const QString full = prompt("p6", "standard", topic);
  EXPECT_TRUE(full.startsWith(QStringLiteral("You are an expert senior Egyptian English supervisor")));
  EXPECT_TRUE(full.contains(QStringLiteral("- Topic / Unit: The \"Big\" Trip\n")));
  EXPECT_TRUE(full.endsWith(QStringLiteral("}\n")));
  const auto example = exampleOf(full, QStringLiteral("no markdown or backticks):\n"));
  ASSERT_TRUE(example);
  QStringList keys;
  for (const auto &[key, value] : example->items()) keys << QString::fromStdString(key);
  EXPECT_EQ(keys, (QStringList{"unitTitle", "listeningScript", "q1_listening", "q1_mrqs", "q2_mcqs", "q3_boxFill",
                               "q4_brackets", "q_reorder", "q5_comprehension", "q_translation", "q6_punctuation",
                               "q7_paragraph"}));
  EXPECT_EQ(json::asText((*example)["unitTitle"]), topic);
  EXPECT_EQ(json::asText((*example)["q5_comprehension"]["passage"]),
            QStringLiteral(u"Engaging passage suited for الصف..."));

  const QString block = GeminiExamService::customQuestionBlockPrompt(QStringLiteral("Grade 6"), 5,
                                                                     QStringLiteral("mcq"), QStringLiteral("Food"));
  EXPECT_TRUE(block.contains(
      QStringLiteral("- Question Type: mcq\n- Topic / Grammar / Vocabulary: Food\n- Requested Items Count: 5\n")));
  const qsizetype start = block.indexOf(QStringLiteral("strictly:\n")) + 10;
  const auto parsed = json::parse(block.mid(start, block.indexOf(QStringLiteral("\n\nRules:")) - start));
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["marks"], 5);
  EXPECT_TRUE(block.endsWith(QStringLiteral("modelAnswerNote.\n")));
}

}  // namespace
