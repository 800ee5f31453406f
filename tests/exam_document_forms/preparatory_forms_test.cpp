// The first/second and the third preparatory papers.
#include <gtest/gtest.h>

#include "form_fixtures.h"
#include "exam_document/exam_item_normalizers.h"
#include "form_rows.h"

namespace {

TEST(PreparatoryForms, FirstAndSecondPreparatoryBlocks) {
  EditableExamState s = preparatoryExam(QStringLiteral("prep1"));
  s.toExamDocumentContent();
  const QList<ExamBlockItem> &blocks = s.lastGeneratedBlocks();
  EXPECT_EQ(blockRows(blocks),
            (QStringList{row("q1", s.question(1).title, s.question(1).marks, 3, 1),
                         row("q2", s.question(2).title, s.question(2).marks, 4, 1),
                         row("q3", s.question(3).title, s.question(3).marks, 0, 1),
                         row("q4_passage", s.q4PassageTitle, s.question(4).marks, 2, 1),
                         row("q4_questions", QStringLiteral("4. Answer the questions based on the text:"), 0, 4, 2),
                         row("q5", s.question(5).title, s.question(5).marks, 3, 2),
                         row("q6", s.question(6).title, s.question(6).marks, 4, 2),
                         row("q7", s.question(7).title, s.question(7).marks, 0, 2),
                         row("q8", s.question(8).title, s.question(8).marks, 0, 2)}));
  EXPECT_EQ(blockOf(blocks, "q5").label, QStringLiteral("Q5 القصة المقررة"));
  EXPECT_EQ(blockOf(blocks, "q8").label, QStringLiteral("Q8 التعبير والكتابة"));
  EXPECT_EQ(blockOf(blocks, "q6").block.items.at(0).correctionTarget, QStringLiteral("W answer 0"));
  EXPECT_EQ(blockOf(blocks, "q7").block.passageOrDialogueText, QStringLiteral("At the shop\n\nA: Hello (1)"));
  EXPECT_EQ(blockOf(blocks, "q8").block.writingTopicHint, QStringLiteral("\"My Family\""));
  EXPECT_EQ(blockOf(blocks, "q8").block.writingLinesCount, s.writingLines);
}

TEST(PreparatoryForms, FirstPreparatoryListeningLeavesGapsTheSecondAsks) {
  const QList<Json> heard = {Json{{"q", "He drinks ..... milk."}, {"ans", "hot"}},
                             Json{{"q", "She reads books."}, {"ans", "books"}}};
  EditableExamState prep1 = preparatoryExam(QStringLiteral("prep1"));
  prep1.listeningQuestions = heard;
  prep1.toExamDocumentContent();
  const ExamQuestionBlock &gaps = blockOf(prep1.lastGeneratedBlocks(), "q1").block;
  EXPECT_EQ(itemTexts(gaps), (QStringList{"He drinks ..... milk.", "She reads …………………."}));
  EXPECT_FALSE(gaps.items.at(0).hasAnswerLine);

  EditableExamState prep2 = preparatoryExam(QStringLiteral("prep2"));
  prep2.listeningQuestions = heard;
  prep2.toExamDocumentContent();
  const ExamQuestionBlock &asked = blockOf(prep2.lastGeneratedBlocks(), "q1").block;
  EXPECT_EQ(itemTexts(asked), (QStringList{"He drinks ..... milk.", "She reads books."}));
  EXPECT_TRUE(asked.items.at(1).hasAnswerLine);
  EXPECT_EQ(asked.items.at(1).correctAnswer, QStringLiteral("books"));
}

TEST(PreparatoryForms, DialoguesAndFallbackQuestions) {
  EditableExamState s = preparatoryExam(QStringLiteral("prep1"));
  s.selectedDialogue = Json{{"title", ""}, {"text", "A: Hi"}};
  s.selectedComprehension = Json{{"passage", "T"}};
  s.toExamDocumentContent();
  EXPECT_EQ(blockOf(s.lastGeneratedBlocks(), "q7").block.passageOrDialogueText, QStringLiteral("A: Hi"));
  EXPECT_EQ(itemTexts(blockOf(s.lastGeneratedBlocks(), "q4_questions").block),
            (QStringList{"Suggest a suitable title for the passage.", "Why do you think the writer wrote this passage?",
                         "In your opinion, how can students benefit from this passage in their daily life?",
                         "Summarize the main idea of the text in one sentence."}));

  s.selectedDialogue = Json::object();
  s.toExamDocumentContent();
  EXPECT_FALSE(blockOf(s.lastGeneratedBlocks(), "q7").block.passageOrDialogueText.has_value());
}

TEST(PreparatoryForms, ThirdPreparatoryBlocks) {
  EditableExamState s = preparatoryExam(QStringLiteral("prep3"));
  s.selectedComprehension = passage(3, 6);
  s.toExamDocumentContent();
  const QList<ExamBlockItem> &blocks = s.lastGeneratedBlocks();
  EXPECT_EQ(blockRows(blocks), (QStringList{row("q1", s.question(1).title, s.question(1).marks, 5, 1),
                                            row("q2", s.question(2).title, s.question(2).marks, 6, 1),
                                            row("q3", s.question(3).title, s.question(3).marks, 4, 2),
                                            row("q4", s.question(4).title, s.question(4).marks, 3, 2),
                                            row("q5", s.question(5).title, s.question(5).marks, 3, 2),
                                            row("q6", s.question(6).title, s.question(6).marks, 0, 2),
                                            row("q7", s.question(7).title, s.question(7).marks, 0, 2)}));
  const ExamQuestionBlock &reading = blockOf(blocks, "q2").block;
  EXPECT_EQ(itemTexts(reading), (QStringList{"PM0", "PM1", "PO0", "PO1", "PO2", "PO3"}));
  EXPECT_EQ(reading.items.at(0).sectionHeader, QStringLiteral("A) Choose the correct answer from a, b, c or d:"));
  EXPECT_EQ(reading.items.at(2).sectionHeader, QStringLiteral("B) Answer the following questions:"));
  EXPECT_EQ(itemTexts(blockOf(blocks, "q3").block), (QStringList{"SM0", "SM1", "SO0", "SO1"}));
  EXPECT_TRUE(blockOf(blocks, "q4").block.items.at(0).hasAnswerLine);
  EXPECT_EQ(blockOf(blocks, "q6").label, QStringLiteral("Q6 المحادثة"));
}

TEST(PreparatoryForms, ThirdPreparatoryStoryFallbacksAndWritingLines) {
  // The writing lines are clamped to 3..5, whatever length the title asks.
  const struct {
    int writingLines, printed;
    const char *title;
  } cases[] = {{8, 5, "7. Write about your school:"},
               {2, 3, "7. Write about your school:"},
               {4, 4, "7. Write about your school:"},
               {4, 4, "7. Write a text of ONE HUNDRED AND TEN (110) words on:"}};
  for (const auto &c : cases) {
    EditableExamState s = preparatoryExam(QStringLiteral("prep3"));
    s.writingLines = c.writingLines;
    s.question(7).title = QString::fromUtf8(c.title);
    s.selectedStory = Json{{"mcqs", exam_items::toArray(mcqs(QStringLiteral("SM"), 2))}};
    s.selectedComprehension = Json{{"passage", "T"}, {"open", {Json{{"q", "Own?"}}}}};
    s.toExamDocumentContent();
    EXPECT_EQ(blockOf(s.lastGeneratedBlocks(), "q7").block.writingLinesCount, c.printed);
    EXPECT_EQ(itemTexts(blockOf(s.lastGeneratedBlocks(), "q3").block), (QStringList{"SM0", "SM1"}));
    EXPECT_EQ(itemTexts(blockOf(s.lastGeneratedBlocks(), "q2").block),
              (QStringList{"Own?", "Suggest a suitable title for the passage.",
                           "Why do you think the writer wrote this passage?",
                           "Summarize the main idea of the text in one sentence."}));
  }
  EditableExamState prep1 = preparatoryExam(QStringLiteral("prep1"));
  prep1.writingLines = 8;
  prep1.toExamDocumentContent();
  EXPECT_EQ(blockOf(prep1.lastGeneratedBlocks(), "q8").block.writingLinesCount, 8);
}

}  // namespace
