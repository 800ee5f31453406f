// The first/second and the third secondary papers: fixed item counts over short selections.
#include <gtest/gtest.h>

#include "exam_document/exam_printed_items.h"
#include "form_fixtures.h"
#include "form_rows.h"

namespace {

QStringList answers(const ExamQuestionBlock &block) {
  QStringList out;
  for (const ExamSubItem &item : block.items) out << item.correctAnswer.value_or(QStringLiteral("<none>"));
  return out;
}

TEST(SecondaryForms, FirstAndSecondSecondaryBlocks) {
  EditableExamState s = secondaryExam(QStringLiteral("sec2_bac"));
  s.question(7).title = QStringLiteral("7. Write an essay of about 180 words on:");
  s.toExamDocumentContent();
  const QList<ExamBlockItem> &blocks = s.lastGeneratedBlocks();
  EXPECT_EQ(blockRows(blocks),
            (QStringList{row("q1", s.question(1).title, s.question(1).marks, 2, 1),
                         row("q2", s.question(2).title, s.question(2).marks, 12, 1),
                         row("q3_passage", s.question(3).title, s.question(3).marks, 0, 2),
                         row("q3_questions", QStringLiteral("Choose the correct answer from a, b, c, or d:"), 0, 7, 2),
                         row("q4", s.question(4).title, s.question(4).marks, 4, 3),
                         row("q5", s.question(5).title, s.question(5).marks, 3, 3),
                         row("q6", s.question(6).title, s.question(6).marks, 3, 3),
                         row("q7", s.question(7).title, s.question(7).marks, 0, 3)}));
  EXPECT_EQ(blockOf(blocks, "q2").label, QStringLiteral("Q2 اختياري (12 MCQ)"));
  EXPECT_EQ(itemTexts(blockOf(blocks, "q1").block), (QStringList{"1. MR0", "2. MR0"})) << "one selected item, cycled";
  EXPECT_EQ(answers(blockOf(blocks, "q1").block), (QStringList{"a, c", "a, c"}));
  EXPECT_EQ(itemTexts(blockOf(blocks, "q3_questions").block),
            (QStringList{"1. PM0", "2. PM1", "3. PM2", "4. PM0", "5. PM1", "6. PM2", "7. PM0"}));
  EXPECT_EQ(itemTexts(blockOf(blocks, "q5").block), (QStringList{"1. P0 (word).", "2. P1 (word).", "3. P2 (word)."}));
  EXPECT_EQ(itemTexts(blockOf(blocks, "q6").block).first(), QStringLiteral("1. W0 (word)."));
  EXPECT_EQ(blockOf(blocks, "q7").block.writingTopicHint, QStringLiteral("\"My Family\""));
  EXPECT_EQ(blockOf(blocks, "q7").block.writingLinesCount, s.writingLines) << "whatever length the title asks";
}

TEST(SecondaryForms, ChoicesCycleWithoutTranslationOrFallBack) {
  EditableExamState s = secondaryExam(QStringLiteral("sec1"));
  s.selectedMcqs = mcqs(QStringLiteral("M"), 4);
  s.selectedMcqs.insert(2, mcq(QStringLiteral("Choose the best TRANSLATION")));
  s.toExamDocumentContent();
  const ExamQuestionBlock &cycled = blockOf(s.lastGeneratedBlocks(), "q2").block;
  QStringList expected;
  for (int round = 0; round < 3; ++round)
    expected << "M0"
             << "M1"
             << "M2"
             << "M3";
  EXPECT_EQ(itemTexts(cycled), expected);
  EXPECT_EQ(cycled.items.at(0).correctAnswer, QStringLiteral("(a) M0 a"));

  s.selectedMcqs = {mcq(QStringLiteral("translation only"))};
  s.selectedMrqs.clear();
  s.selectedComprehension = Json{{"passage", "T"}};
  s.toExamDocumentContent();
  const ExamQuestionBlock &fallback = blockOf(s.lastGeneratedBlocks(), "q2").block;
  EXPECT_EQ(fallback.items.size(), 12);
  EXPECT_EQ(fallback.items.at(11).text, QStringLiteral("12. Choose the correct answer to complete the sentence."));
  EXPECT_EQ(fallback.items.at(0).options, (QStringList{"a) Option A", "b) Option B", "c) Option C", "d) Option D"}));
  EXPECT_EQ(fallback.items.at(0).correctAnswer, QStringLiteral("(a) Option A"));
  EXPECT_TRUE(blockOf(s.lastGeneratedBlocks(), "q3_questions").block.items.isEmpty()) << "present and empty";
  const ExamQuestionBlock &multi = blockOf(s.lastGeneratedBlocks(), "q1").block;
  EXPECT_EQ(answers(multi), (QStringList{"a, c", "b, d"})) << "the two built-in items";
  EXPECT_EQ(multi.items.at(0).options.size(), 5);
}

TEST(SecondaryForms, TranslationsAreToppedUpWithBuiltInSentences) {
  EditableExamState s = secondaryExam(QStringLiteral("sec2"));
  s.selectedTranslations = {Json{{"direction", "en_to_ar"}, {"text", "EN0"}, {"ans", "AR0"}}};
  s.toExamDocumentContent();
  const ExamQuestionBlock &q4 = blockOf(s.lastGeneratedBlocks(), "q4").block;
  const QList<Json> toArabic = exam_printed::secondaryPairEnglishToArabicItems(s);
  const QList<Json> toEnglish = exam_printed::secondaryPairArabicToEnglishItems(s);
  EXPECT_EQ(json::string(toArabic.at(1), "text"),
            json::string(exam_printed::secondaryPairEnglishToArabicItems(emptyExam("sec2")).at(1), "text"))
      << "the second built-in sentence";
  EXPECT_EQ(itemTexts(q4), (QStringList{"1. EN0", "2. " + json::string(toArabic.at(1), "text"),
                                        "1. " + json::string(toEnglish.at(0), "text"),
                                        "2. " + json::string(toEnglish.at(1), "text")}));
  EXPECT_EQ(q4.items.at(0).sectionHeader, QStringLiteral("A) Translate into Arabic: (2 Marks)"));
  EXPECT_EQ(q4.items.at(2).sectionHeader, QStringLiteral("B) Translate into English: (2 Marks)"));
  EXPECT_EQ(q4.items.at(0).correctAnswer, QStringLiteral("AR0"));
  for (const ExamSubItem &item : q4.items) {
    EXPECT_TRUE(item.hasAnswerLine);
    EXPECT_FALSE(item.correctAnswer->isEmpty()) << item.text.toStdString();
  }
}

TEST(SecondaryForms, ThirdSecondaryBlocks) {
  EditableExamState s = secondaryExam(QStringLiteral("sec3"));
  s.selectedComprehension = passage(2, 3);
  s.writingLines = 3;
  s.toExamDocumentContent();
  const QList<ExamBlockItem> &blocks = s.lastGeneratedBlocks();
  EXPECT_EQ(blockRows(blocks),
            (QStringList{row("q1", s.question(1).title, s.question(1).marks, 11, 1),
                         row("q2_passage", s.question(2).title, s.question(2).marks, 0, 2),
                         row("q2_questions", QStringLiteral("Reading Comprehension Questions"), 0, 5, 2),
                         row("q3", s.question(3).title, s.question(3).marks, 0, 2),
                         row("q4", s.question(4).title, s.question(4).marks, 2, 3),
                         row("q5", s.question(5).title, s.question(5).marks, 2, 4),
                         row("q6", s.question(6).title, s.question(6).marks, 0, 4)}));
  EXPECT_EQ(blocks.at(0).label, QStringLiteral("Q1 اختياري (11)"));
  const ExamQuestionBlock &questions = blockOf(blocks, "q2_questions").block;
  EXPECT_EQ(itemTexts(questions), (QStringList{"1. PM0", "2. PM1", "5. PO0", "6. PO1", "7. PO2"}));
  EXPECT_EQ(questions.items.at(0).sectionHeader,
            QStringLiteral("A) Choose the correct answer from a, b, c or d: (4 Marks)"));
  EXPECT_EQ(questions.items.at(2).sectionHeader,
            QStringLiteral("B) Answer the following analytical questions: (4 Marks)"));
  EXPECT_EQ(blockOf(blocks, "q6").block.writingLinesCount, 10);
  const ExamQuestionBlock &translation = blockOf(blocks, "q4").block;
  EXPECT_TRUE(translation.items.at(0).text.startsWith(QStringLiteral("1. Translate into Arabic:\n\"")));
  EXPECT_TRUE(translation.items.at(1).text.startsWith(QStringLiteral("2. Translate into English:\n\"")));
  EXPECT_EQ(translation.items.at(1).options.size(), 4);
  // The key names a right option for the translation choices too; the hand-over carries it.
  EXPECT_FALSE(translation.items.at(0).correctAnswer.value_or(QString()).isEmpty());
  EXPECT_TRUE(blockOf(blocks, "q5").block.items.at(1).text.startsWith(QStringLiteral("2. ")));
}

TEST(SecondaryForms, ThirdSecondaryChoiceSplit) {
  const struct {
    int selected;
    int firstInQ3, q3Count;
  } cases[] = {{14, 11, 3}, {20, 11, 8}, {5, -1, 0}};
  for (const auto &c : cases) {
    EditableExamState s = secondaryExam(QStringLiteral("sec3"));
    s.selectedMcqs = mcqs(QStringLiteral("M"), c.selected);
    s.toExamDocumentContent();
    const QStringList q1 = itemTexts(blockOf(s.lastGeneratedBlocks(), "q1").block);
    const QStringList q3 = itemTexts(blockOf(s.lastGeneratedBlocks(), "q3").block);
    EXPECT_EQ(q1.size(), 11);
    EXPECT_EQ(q1.at(10), QStringLiteral("M%1").arg(10 % c.selected)) << c.selected;
    ASSERT_EQ(q3.size(), c.q3Count) << c.selected;
    if (c.q3Count) {
      EXPECT_EQ(q3.first(), QStringLiteral("M%1").arg(c.firstInQ3));
    }
  }

  EditableExamState none = secondaryExam(QStringLiteral("sec3"));
  none.selectedMcqs.clear();
  none.toExamDocumentContent();
  const ExamQuestionBlock &fallback = blockOf(none.lastGeneratedBlocks(), "q1").block;
  EXPECT_EQ(fallback.items.at(2).text,
            QStringLiteral("3. Choose the correct word or phrase to complete the sentence."));
  EXPECT_EQ(fallback.items.at(2).options.first(), QStringLiteral("a) kicks off"));
  EXPECT_EQ(fallback.items.at(2).correctAnswer, QStringLiteral("a) kicks off"));
}

}  // namespace
