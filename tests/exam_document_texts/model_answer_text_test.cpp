#include <gtest/gtest.h>

#include <algorithm>

#include "exam_document/exam_answer_key_rules.h"
#include "text_fixture.h"
#include "text_lines.h"

namespace {

QList<Json> choiceItems(int count, const char *stem = "C%1 Choose.") {
  QList<Json> out;
  for (int k = 1; k <= count; ++k) out << choiceItem(QString::fromUtf8(stem).arg(k), 1);
  return out;
}

TEST(ModelAnswer, HeaderWithEverySwitchOff) {
  EditableExamState exam = textFixtureExam(QStringLiteral("p4"));
  exam.visibility.showGrade = exam.visibility.showUnit = exam.visibility.showTerm = exam.visibility.showTeacher =
      exam.visibility.showMarks = false;
  const QString separator(63, u'=');
  EXPECT_EQ(linesOf(exam.generateModelAnswerText()).mid(0, 4),
            (QStringList{separator, QStringLiteral("OFFICIAL MODEL ANSWER & MARKING SCHEME (2026/2027)"), separator,
                         QString()}));
}

TEST(ModelAnswer, ChoiceAndMultiSelectAnswersClampTheirIndices) {
  const Json four{{"options", {"w", "x", "y", "z"}}};
  const std::pair<Json, const char *> choices[] = {
      {Json{{"options", {"w", "x", "y", "z"}}, {"correct", 9}}, "3. (d) z"},
      {Json{{"options", {"w", "x", "y", "z"}}, {"correct", -2}}, "3. (a) w"},
      {four, "3. (a) w"},
      {Json{{"options", {"w", "x", "y", "z", "v", "u"}}, {"correct", 5}}, "3. (f) u"},
      {Json{{"q", "No options"}, {"correct", 2}}, "3. (a) "},
  };
  for (const auto &[mcq, expected] : choices)
    EXPECT_EQ(answer_key::choiceLine(QStringLiteral("3"), mcq), QString::fromUtf8(expected)) << mcq.dump();

  const Json five = Json::array({"v", "w", "x", "y", "z"});
  const std::pair<Json, const char *> multi[] = {
      {Json{{"options", five}}, "(a) v, (b) w"},
      {Json{{"options", five}, {"correctIndices", {7, 1.9, "2", -1}}}, "(e) z, (b) w, (a) v"},
      {Json{{"correctIndices", {3}}}, "(a) "},
  };
  for (const auto &[mrq, expected] : multi)
    EXPECT_EQ(answer_key::multiSelectAnswer(mrq), QString::fromUtf8(expected)) << mrq.dump();
}

TEST(ModelAnswer, AdvancedFormEndsWithTheWritingQuestionOfItsGrade) {
  for (const char *grade : {"prep3", "p5", "sec1", "sec3"}) {
    EditableExamState exam = textFixtureExam(QString::fromUtf8(grade), true);
    exam.selectedParagraph = Json::object();
    const QString text = exam.generateModelAnswerText();
    const bool secondary = QString::fromUtf8(grade).startsWith(u"sec");
    const QString last = (secondary ? exam.question(7).title : exam.question(6).title) + QStringLiteral(" (") +
                         QString::number(secondary ? exam.question(7).marks : exam.question(6).marks) +
                         QStringLiteral(" Marks)");
    EXPECT_TRUE(text.endsWith(u'\n' + last)) << grade;
    if (secondary) {
      EXPECT_EQ(linesUnder(text, exam.question(6).title).size(), 2) << grade;
    }
  }
}

TEST(ModelAnswer, AdvancedTranslationAnswersFollowThePrintedItems) {
  EditableExamState exam = textFixtureExam(QStringLiteral("sec3"), true);
  exam.selectedTranslations = {Json{{"direction", "ar_to_en"}, {"text", "T1"}, {"ans", "A1"}}};
  const QStringList lines = linesUnder(exam.generateModelAnswerText(), exam.question(6).title);
  ASSERT_EQ(lines.size(), 2);
  // No English sentence is selected, so the paper prints its built-in one and the key answers it.
  EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("1. ")));
  EXPECT_GT(lines.at(0).size(), 3);
  EXPECT_EQ(lines.at(1), QStringLiteral("2. A1"));
}

TEST(ModelAnswer, AdvancedLiteratureAnswersTheStoryQuestionsWhereThePaperNumbersThem) {
  const EditableExamState exam = textFixtureExam(QStringLiteral("prep3"), true);
  const QStringList lines = linesUnder(exam.generateModelAnswerText(), exam.question(5).title);
  EXPECT_EQ(lines,
            (QStringList{QStringLiteral("2. Because the garden won a prize."), QStringLiteral("3. The roses.")}));
}

TEST(ModelAnswer, SecondaryPairCyclesTheUsableChoiceQuestions) {
  const QString heading = QStringLiteral("2. Choose the correct answer from a, b, c or d (");
  EditableExamState exam = textFixtureExam(QStringLiteral("sec2_bac"));
  exam.selectedMcqs = choiceItems(5);
  exam.selectedMcqs.insert(2, choiceItem(QStringLiteral("X Which TRANSLATION is right?"), 0));
  QStringList lines = linesUnder(exam.generateModelAnswerText(), heading);
  ASSERT_EQ(lines.size(), 12);
  for (int n = 1; n <= 12; ++n)
    EXPECT_EQ(lines.at(n - 1), QStringLiteral("%1. (b) C%2 right").arg(n).arg((n - 1) % 5 + 1));

  exam.selectedMcqs = {choiceItem(QStringLiteral("X Translation only"), 0)};
  lines = linesUnder(exam.generateModelAnswerText(), heading);
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines.first(), QStringLiteral("1. (a)"));
  EXPECT_EQ(lines.last(), QStringLiteral("12. (a)"));
}

TEST(ModelAnswer, SecondaryPairFillsWhatThePaperFills) {
  EditableExamState exam = textFixtureExam(QStringLiteral("sec1"));
  exam.selectedMrqs.clear();
  exam.selectedTranslations.clear();
  exam.selectedComprehension["mcqs"] =
      Json::array({choiceItem(QStringLiteral("P1 One?"), 1), choiceItem(QStringLiteral("P2 Two?"), 2),
                   choiceItem(QStringLiteral("P3 Three?"), 3)});
  const QString text = exam.generateModelAnswerText();
  // The paper prints its two built-in multi-select items and four built-in translations.
  EXPECT_EQ(linesUnder(text, QStringLiteral("1. Choose the TWO (2)")).size(), 2);
  const QStringList translation = linesUnder(text, QStringLiteral("4. Translation ("));
  ASSERT_EQ(translation.size(), 6);
  EXPECT_TRUE(translation.at(1).startsWith(QStringLiteral("1. ")) && translation.at(1).size() > 3);
  // Seven passage questions, repeating the three.
  const QStringList reading = linesUnder(text, QStringLiteral("3. Reading Comprehension ("));
  ASSERT_EQ(reading.size(), 7);
  EXPECT_EQ(reading.at(3), QStringLiteral("4. (b) P1 right"));
  EXPECT_EQ(reading.at(6), QStringLiteral("7. (b) P1 right"));

  exam.selectedComprehension["mcqs"] = Json::array();
  EXPECT_TRUE(linesUnder(exam.generateModelAnswerText(), QStringLiteral("3. Reading Comprehension (")).isEmpty());
}

struct ThirdSecondaryCase {
  int usable;
  QStringList part1Ends;  // first and last line of section 1
  QStringList part2;      // every line of section 3
};

TEST(ModelAnswer, ThirdSecondaryChoiceSectionsAnswerThePrintedItemsOnce) {
  const QString part1 = QStringLiteral("1. Vocabulary & Structure - Part 1 (");
  const QString part2 = QStringLiteral("3. Advanced Structure & Analysis - Part 2 (");
  const ThirdSecondaryCase cases[] = {
      {15,
       {"1. (b) C1 right", "11. (b) C11 right"},
       {"1. (b) C12 right", "2. (b) C13 right", "3. (b) C14 right", "4. (b) C15 right"}},
      {20,
       {"1. (b) C1 right", "11. (b) C11 right"},
       {"1. (b) C12 right", "2. (b) C13 right", "3. (b) C14 right", "4. (b) C15 right", "5. (b) C16 right",
        "6. (b) C17 right", "7. (b) C18 right", "8. (b) C19 right"}},
      {5, {"1. (b) C1 right", "11. (b) C1 right"}, {}},
      {0, {"1. (a) kicks off", "11. (a) kicks off"}, {}},
  };
  for (const ThirdSecondaryCase &c : cases) {
    EditableExamState exam = textFixtureExam(QStringLiteral("sec3"));
    exam.selectedMcqs = choiceItems(c.usable);
    exam.selectedMcqs.prepend(choiceItem(QStringLiteral("X translation"), 0));
    const QString text = exam.generateModelAnswerText();
    const QStringList first = linesUnder(text, part1);
    ASSERT_EQ(first.size(), 11) << c.usable;
    EXPECT_EQ((QStringList{first.first(), first.last()}), c.part1Ends) << c.usable;
    EXPECT_EQ(linesUnder(text, part2), c.part2) << c.usable;
  }
}

TEST(ModelAnswer, PassageQuestionsMatchThePrintedTopUps) {
  // Third secondary adds nothing to the passage's own questions, numbered from 5.
  EditableExamState sec3 = textFixtureExam(QStringLiteral("sec3"));
  sec3.selectedComprehension["open"] =
      Json::array({Json{{"q", "Q1"}, {"ans", "A1"}}, Json{{"q", "Q2"}, {"ans", "A2"}}});
  EXPECT_EQ(linesUnder(sec3.generateModelAnswerText(), QStringLiteral("2. Reading Comprehension (")).mid(2),
            (QStringList{QStringLiteral("5. A1"), QStringLiteral("6. A2")}));

  // The primary paper tops up to three only when the passage has fewer.
  EditableExamState p5 = textFixtureExam(QStringLiteral("p5"));
  p5.selectedComprehension["open"] = Json::array({Json{{"q", "Q1"}, {"ans", "A1"}}, Json{{"q", "Q2"}, {"ans", "A2"}},
                                                  Json{{"q", "Q3"}, {"ans", "A3"}}, Json{{"q", "Q4"}, {"ans", "A4"}}});
  EXPECT_EQ(linesUnder(p5.generateModelAnswerText(), QStringLiteral("4. Reading Comprehension (")).mid(2),
            (QStringList{QStringLiteral("B1. A1"), QStringLiteral("B2. A2"), QStringLiteral("B3. A3")}));

  // The preparatory papers print four questions, the fallbacks after the passage's own.
  EditableExamState prep2 = textFixtureExam(QStringLiteral("prep2"));
  prep2.selectedComprehension["open"] = Json::array();
  const QStringList open = linesUnder(prep2.generateModelAnswerText(), QStringLiteral("B) Open Questions ("));
  EXPECT_EQ(open,
            (QStringList{QStringLiteral("3. A Helpful Lesson / The Value of Hard Work"),
                         QStringLiteral("4. To share useful information and advice about the topic with the reader."),
                         QStringLiteral("5. By cooperating with others and building good habits."),
                         QStringLiteral("6. The passage gives important advice about learning and life skills.")}));
}

TEST(ModelAnswer, WritingHeadingsGiveTheGradesWordCounts) {
  const std::pair<const char *, const char *> cases[] = {
      {"sec1", " Marks - 150 words):"}, {"sec2_bac", " Marks - 180 words):"}, {"sec2", " Marks - 180 words):"},
      {"prep1", " Marks - 90 words)"},  {"prep2", " Marks - 100 words)"},
  };
  for (const auto &[grade, endingText] : cases) {
    const char *ending = endingText;
    const QStringList lines = linesOf(textFixtureExam(QString::fromUtf8(grade)).generateModelAnswerText());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.endsWith(ending); })) << grade;
  }
}

TEST(ModelAnswer, WithoutSampleTheKeyEndsWithItsLastHeading) {
  const std::pair<const char *, const char *> cases[] = {
      {"p4", "Sample Model Writing:"},  {"prep1", "Sample Model Writing:"}, {"prep3", "Sample Model Writing:"},
      {"sec1", " Marks - 150 words):"}, {"sec3", " Marks - 200 words):"},
  };
  for (const auto &[grade, ending] : cases) {
    EditableExamState exam = textFixtureExam(QString::fromUtf8(grade));
    exam.selectedParagraph = Json{{"title", "T"}};
    EXPECT_TRUE(exam.generateModelAnswerText().endsWith(QString::fromUtf8(ending))) << grade;
  }
}

TEST(ModelAnswer, PrimaryChoiceAnswersMatchThePrintedCount) {
  for (const auto &[grade, count] : {std::pair{"p4", 6}, std::pair{"kg", 6}, std::pair{"p5", 4}, std::pair{"p6", 4}}) {
    EditableExamState exam = textFixtureExam(QString::fromUtf8(grade));
    exam.selectedMcqs = choiceItems(9);
    EXPECT_EQ(linesUnder(exam.generateModelAnswerText(), exam.question(2).title).size(), count) << grade;
  }
}

}  // namespace
