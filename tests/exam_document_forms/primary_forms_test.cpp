// The fourth and the fifth/sixth primary papers.
#include <gtest/gtest.h>

#include "form_fixtures.h"
#include "form_rows.h"

namespace {

const QString questionsTitle = QStringLiteral("4. Answer the questions based on the text:");

TEST(PrimaryForms, FourthPrimaryBlocks) {
  EditableExamState s = primaryExam(QStringLiteral("p4"));
  s.toExamDocumentContent();
  const QList<ExamBlockItem> &blocks = s.lastGeneratedBlocks();
  EXPECT_EQ(blockRows(blocks), (QStringList{row("q1", s.question(1).title, s.question(1).marks, 4, 1),
                                            row("q2", s.question(2).title, s.question(2).marks, 6, 1),
                                            row("q3", s.question(3).title, s.question(3).marks, 0, 1),
                                            row("q4_passage", s.q4PassageTitle, s.question(4).marks, 2, 1),
                                            row("q4_questions", questionsTitle, 0, 3, 2),
                                            row("q5", s.question(5).title, s.question(5).marks, 4, 2),
                                            row("q6", s.question(6).title, s.question(6).marks, 2, 2),
                                            row("q7", s.question(7).title, s.question(7).marks, 0, 2)}));
  EXPECT_EQ(blocks.at(0).label, QStringLiteral("Q1 الاستماع"));
  EXPECT_EQ(blocks.at(4).label, QStringLiteral("Q4 (ب) أسئلة القطعة"));
  EXPECT_EQ(blocks.at(6).label, QStringLiteral("Q6 الترقيم"));
  EXPECT_TRUE(blocks.at(0).block.items.at(0).isTrueFalse);
  EXPECT_EQ(blocks.at(2).block.wordBank, (QStringList{"sun", "sea", "3"}));
  EXPECT_EQ(blocks.at(2).block.passageOrDialogueText, QStringLiteral("The (1) is hot."));
  EXPECT_EQ(blocks.at(3).block.passageOrDialogueText, QStringLiteral("The passage text."));
  EXPECT_TRUE(blocks.at(4).block.isContinuationBlock);
  EXPECT_EQ(itemTexts(blocks.at(4).block), (QStringList{"PO0", "PO1", "PO2"})) << "own questions, no fallback";
  EXPECT_EQ(blocks.at(5).block.items.at(0).correctionTarget, QStringLiteral("B answer 0"));
  EXPECT_EQ(blocks.at(7).block.writingTopicHint,
            QStringLiteral("\"My Family\"\nGuiding elements: [ who - where - when ]"));
  EXPECT_EQ(blocks.at(7).block.writingLinesCount, s.writingLines);
}

TEST(PrimaryForms, UpperPrimaryBlocksAndGuidingElements) {
  EditableExamState s = primaryExam(QStringLiteral("p5"));
  s.toExamDocumentContent();
  EXPECT_EQ(blockRows(s.lastGeneratedBlocks()),
            (QStringList{row("q1", s.question(1).title, s.question(1).marks, 4, 1),
                         row("q2", s.question(2).title, s.question(2).marks, 4, 1),
                         row("q3", s.question(3).title, s.question(3).marks, 0, 1),
                         row("q4_passage", s.q4PassageTitle, s.question(4).marks, 2, 1),
                         row("q4_questions", questionsTitle, 0, 3, 2),
                         row("q5", s.question(5).title, s.question(5).marks, 2, 2),
                         row("q6", s.question(6).title, s.question(6).marks, 2, 2),
                         row("q7", s.question(7).title, s.question(7).marks, 2, 2),
                         row("q8", s.question(8).title, s.question(8).marks, 0, 2)}));
  EXPECT_EQ(blockOf(s.lastGeneratedBlocks(), "q6").label, QStringLiteral("Q6 إعادة الترتيب"));

  const struct {
    const char *grade;
    QStringList guiding;
    const char *printed;
  } cases[] = {{"p6", {"who", "where", "when", "why"}, "[ who - where ]"},
               {"p5", {"who", "where", "when", "why"}, "[ who - where - when ]"},
               {"p6", {"alone"}, "[ alone ]"},
               {"p5", {}, "[  ]"}};
  for (const auto &c : cases) {
    EditableExamState e = primaryExam(QString::fromUtf8(c.grade));
    e.selectedParagraph = Json{{"title", "Trip"}, {"guiding", json::fromStringList(c.guiding)}};
    e.toExamDocumentContent();
    EXPECT_EQ(blockOf(e.lastGeneratedBlocks(), "q8").block.writingTopicHint,
              QStringLiteral("\"Trip\"\nGuiding elements: ") + QString::fromUtf8(c.printed))
        << c.grade << c.guiding.size();
  }
}

TEST(PrimaryForms, PassageQuestionsAreToppedUpWithTheFallbacks) {
  const struct {
    Json open;
    QStringList printed;
  } cases[] = {
      {Json::array(),
       {"What is the main idea of the text?", "Why is this important according to the passage?",
        "Summarize the text in one sentence."}},
      {Json::array({Json{{"q", "What is the main idea of the text?"}}}),
       {"What is the main idea of the text?", "Why is this important according to the passage?",
        "Summarize the text in one sentence."}},
      {Json::array({Json{{"q", "Own?"}}}),
       {"Own?", "What is the main idea of the text?", "Why is this important according to the passage?"}},
  };
  for (const auto &c : cases) {
    EditableExamState s = primaryExam(QStringLiteral("p6"));
    s.selectedComprehension = Json{{"passage", "T"}, {"open", c.open}};
    s.toExamDocumentContent();
    const ExamQuestionBlock &questions = blockOf(s.lastGeneratedBlocks(), "q4_questions").block;
    EXPECT_EQ(itemTexts(questions), c.printed);
    EXPECT_EQ(questions.items.at(0).sectionHeader, QStringLiteral("B) Answer the following questions:"));
    EXPECT_TRUE(blockOf(s.lastGeneratedBlocks(), "q4_passage").block.items.isEmpty()) << "no mcqs, no items";
  }
}

TEST(PrimaryForms, SparseSelectionsPrintEmptyParts) {
  EditableExamState s = emptyExam(QStringLiteral("p4"));
  s.selectedBoxFill = Json::object();
  s.selectedComprehension = Json::object();
  s.selectedParagraph = Json::object();
  s.toExamDocumentContent();
  const QList<ExamBlockItem> &blocks = s.lastGeneratedBlocks();
  EXPECT_TRUE(blockOf(blocks, "q3").block.wordBank.isEmpty());
  EXPECT_FALSE(blockOf(blocks, "q3").block.passageOrDialogueText.has_value());
  EXPECT_FALSE(blockOf(blocks, "q4_passage").block.passageOrDialogueText.has_value());
  EXPECT_EQ(blockOf(blocks, "q4_questions").block.items.size(), 3);
  EXPECT_EQ(blockOf(blocks, "q7").block.writingTopicHint, QStringLiteral("\"\"\nGuiding elements: [  ]"));
}

TEST(PrimaryForms, UnknownGradeTakesTheFourthPrimaryForm) {
  EditableExamState s = primaryExam(QStringLiteral("kg2"));
  s.listeningScript = QStringLiteral("Listen.");
  const ExamDocumentContent doc = s.toExamDocumentContent();
  EXPECT_EQ(s.lastGeneratedBlocks().size(), 8);
  EXPECT_EQ(s.lastGeneratedBlocks().last().key, QStringLiteral("q7"));
  EXPECT_FALSE(doc.listeningScript.has_value());
}

// Model B of a p4 unit with ten MCQs takes pool positions 6..9, 0, 1 and says so in the header;
// an unknown letter is model A.
TEST(PrimaryForms, ModelLettersReachThePaper) {
  ModernUnitData unit;
  unit.gradeId = QStringLiteral("p4");
  unit.unitNumber = 1;
  unit.unitTitleEn = QStringLiteral("Unit 1: Our World");
  unit.mcqs = mcqs(QStringLiteral("Q"), 10);
  EditableExamState::Options options;
  options.prepBlocks = std::make_shared<NoPrepExamBlocks>();
  EditableExamState s(QStringLiteral("T"), unit, options);

  s.applyModelLetter(QStringLiteral("B"));
  const ExamDocumentContent modelB = s.toExamDocumentContent();
  EXPECT_EQ(itemTexts(blockOf(s.lastGeneratedBlocks(), "q2").block), (QStringList{"Q6", "Q7", "Q8", "Q9", "Q0", "Q1"}));
  EXPECT_EQ(modelB.header.unitTitle, QStringLiteral("Unit 1: Our World (Model B)"));

  s.applyModelLetter(QStringLiteral("E"));
  const ExamDocumentContent modelA = s.toExamDocumentContent();
  EXPECT_EQ(s.modelLetter, QStringLiteral("A"));
  EXPECT_EQ(itemTexts(blockOf(s.lastGeneratedBlocks(), "q2").block), (QStringList{"Q0", "Q1", "Q2", "Q3", "Q4", "Q5"}));
  EXPECT_EQ(modelA.header.unitTitle, QStringLiteral("Unit 1: Our World"));
}

}  // namespace
