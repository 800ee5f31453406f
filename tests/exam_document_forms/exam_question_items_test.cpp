// The printed item kinds on sparse and odd item maps.
#include <gtest/gtest.h>

#include "exam_document/exam_printed_items.h"
#include "exam_document/exam_question_items.h"
#include "form_fixtures.h"

using namespace exam_sub_items;

namespace {

Json withOptions(const QStringList &options, const Json &correct = Json()) {
  Json item{{"q", "Pick one"}, {"options", json::fromStringList(options)}};
  if (!correct.is_null()) item["correct"] = correct;
  return item;
}

TEST(ExamQuestionItems, OptionLinesAreFourLettered) {
  EXPECT_EQ(choice(withOptions({"x", "y"})).options, (QStringList{"a) x", "b) y", "c) ", "d) "}));
  EXPECT_EQ(choice(withOptions({"1", "2", "3", "4", "5", "6"})).options, (QStringList{"a) 1", "b) 2", "c) 3", "d) 4"}));
  const ExamSubItem plain = choice(Json{{"q", 5}});
  EXPECT_EQ(plain.text, QStringLiteral("5"));
  EXPECT_EQ(plain.options.size(), 4);
  EXPECT_FALSE(plain.correctAnswer.has_value());
}

TEST(ExamQuestionItems, AnsweredChoiceClampsTheCorrectIndex) {
  const struct {
    Json correct;
    const char *answer;
  } cases[] = {{7, "(d) w"}, {-1, "(a) x"}, {Json(), "(a) x"}, {2, "(c) z"}, {1.9, "(b) y"}};
  for (const auto &c : cases) {
    const ExamSubItem item = answeredChoice(withOptions({"x", "y", "z", "w"}, c.correct), 2);
    EXPECT_EQ(item.correctAnswer, QString::fromUtf8(c.answer)) << c.correct.dump();
    EXPECT_EQ(item.text, QStringLiteral("3. Pick one"));
  }
  EXPECT_EQ(plainAnsweredChoice(withOptions({"x"}, 3)).correctAnswer, QStringLiteral("(d) "));
}

TEST(ExamQuestionItems, MultiSelectLettersAndFiveOptions) {
  const struct {
    Json indices;
    const char *letters;
  } cases[] = {{Json{4, 9, "two"}, "e, e"}, {Json(), "a, b"}, {Json{0, 2}, "a, c"}, {Json{-3, 1.7}, "a, b"}};
  for (const auto &c : cases) {
    Json item{{"q", "Synonyms"}, {"options", {"1", "2", "3", "4", "5"}}};
    if (!c.indices.is_null()) item["correctIndices"] = c.indices;
    const ExamSubItem printed = multiSelect(item, 0);
    EXPECT_EQ(printed.correctAnswer, QString::fromUtf8(c.letters)) << c.indices.dump();
    EXPECT_EQ(printed.options.last(), QStringLiteral("e) 5"));
    EXPECT_EQ(printed.text, QStringLiteral("1. Synonyms"));
  }
  EXPECT_EQ(multiSelect(Json{{"q", "x"}}, 1).options, (QStringList{"a) ", "b) ", "c) ", "d) ", "e) "}));
}

TEST(ExamQuestionItems, ListeningGapBlanksTheAnswerOnce) {
  const struct {
    const char *q;
    const char *ans;
    const char *text;
  } cases[] = {
      {"I like _____ cats.", "black", "I like _____ cats."},
      {"We go ..... school.", "to", "We go ..... school."},
      {"Tom ………… home.", "went", "Tom ………… home."},
      {"Sara has a red bag and a red hat.", "red", "Sara has a ………………… bag and a red hat."},
      {"Sara plays.", "tennis", "Sara plays. …………………"},
      {"Sara plays.", "", "Sara plays."},
  };
  for (const auto &c : cases) {
    const ExamSubItem item = listeningGap(Json{{"q", c.q}, {"ans", c.ans}});
    EXPECT_EQ(item.text, QString::fromUtf8(c.text)) << c.q;
    EXPECT_EQ(item.correctAnswer, QString::fromUtf8(c.ans));
    EXPECT_EQ(item.correctionTarget, QString::fromUtf8(c.ans));
  }
}

TEST(ExamQuestionItems, AnswersOfTheOpenKinds) {
  const ExamSubItem tf = trueFalse(Json{{"q", "Sky is blue."}});
  EXPECT_TRUE(tf.isTrueFalse);
  EXPECT_EQ(tf.correctAnswer, QString()) << "empty, not none";

  const ExamSubItem heard = listeningAnswer(Json{{"q", "Where?"}, {"ans", 7}});
  EXPECT_TRUE(heard.hasAnswerLine);
  EXPECT_EQ(heard.correctAnswer, QStringLiteral("7"));

  EXPECT_EQ(story(Json{{"raw", "[Story: The Gift]   he said hello"}}).text, QStringLiteral("he said hello"));
  EXPECT_EQ(story(Json{{"raw", "he said [Story: X] hello"}}).text, QStringLiteral("he said [Story: X] hello"));

  EXPECT_EQ(numberedStory(Json{{"raw", "r"}, {"ans", "A."}}, 1).correctAnswer, QStringLiteral("A."));
  EXPECT_EQ(numberedStory(Json{{"raw", "r"}, {"ans", "A."}, {"corrected", "C."}}, 0).correctAnswer,
            QStringLiteral("C."));
  const ExamSubItem bare = numberedStory(Json{{"raw", "r"}}, 2);
  EXPECT_EQ(bare.text, QStringLiteral("3. r"));
  EXPECT_EQ(bare.correctAnswer, QString());

  const ExamSubItem rewritten = numberedRewrite(Json{{"raw", "He is tall."}, {"ans", "How tall"}}, 0);
  EXPECT_EQ(rewritten.text, QStringLiteral("1. He is tall."));
  EXPECT_EQ(rewritten.correctAnswer, QStringLiteral("How tall"));
  EXPECT_TRUE(rewritten.hasAnswerLine);

  EXPECT_EQ(headedOpen(Json{{"q", "Why?"}}, 0).sectionHeader, openHeader);
  EXPECT_FALSE(headedOpen(Json{{"q", "Why?"}}, 1).sectionHeader.has_value());
  EXPECT_EQ(headedChoice(Json{{"q", "Which?"}}, 0).sectionHeader, choiceHeader);
  EXPECT_EQ(poolChoice(Json{{"q", "x"}, {"options", {"a", "b"}}, {"ans", "b"}}).correctAnswer, QStringLiteral("b"));
  EXPECT_EQ(poolChoice(Json{{"q", "x"}, {"options", {"a", "b"}}, {"correct", 1}}).correctAnswer, QStringLiteral("b"))
      << "without \"ans\" the option the key names";
  EXPECT_EQ(poolChoice(Json{{"q", "x"}}).correctAnswer, QString());
}

TEST(ExamQuestionItems, TopUpSkipsFallbacksAlreadyAsked) {
  const QList<Json> fallbacks = questions(QStringLiteral("F"), 4);
  const Json passage{{"open", {Json{{"q", "F0"}, {"ans", "own"}}}}};
  const QList<Json> topped = exam_printed::topUpPassageQuestions(passage, 4, fallbacks);
  QStringList asked;
  for (const Json &q : topped) asked << json::string(q, "q");
  EXPECT_EQ(asked, (QStringList{"F0", "F1", "F2", "F3"}));
  EXPECT_EQ(json::string(topped.first(), "ans"), QStringLiteral("own"));
  EXPECT_EQ(exam_printed::topUpPassageQuestions(passage, 0, fallbacks).size(), 0);
  EXPECT_EQ(exam_printed::topUpPassageQuestions(Json::object(), 2, {}).size(), 0);
}

}  // namespace
