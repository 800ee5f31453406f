// The advanced-level paper for secondary and other grades.
#include <gtest/gtest.h>

#include "exam_document/exam_built_in_items.h"
#include "exam_document/exam_printed_items.h"
#include "form_fixtures.h"
#include "form_rows.h"

namespace {

QString caption(const char *name, int marks) {
  return QString::fromUtf8(name) + QStringLiteral(" (") + QString::number(marks) + QStringLiteral("M)");
}

TEST(AdvancedForm, SecondaryGradesEndWithTranslationAndEssay) {
  EditableExamState s = advancedExam(QStringLiteral("sec3"));
  s.advancedBookName = QStringLiteral(" Hello Book ");
  s.advancedNovelName = QStringLiteral("The Journey");
  s.selectedTranslations = {Json{{"text", "EN0"}, {"ans", "AR0"}}};
  s.toExamDocumentContent();
  const QList<ExamBlockItem> &blocks = s.lastGeneratedBlocks();
  EXPECT_EQ(blockRows(blocks),
            (QStringList{row("q1", s.question(1).title + " (Hello Book)", s.question(1).marks, 0, 1),
                         row("q2", s.question(2).title, s.question(2).marks, 10, 1),
                         row("q3", s.question(3).title, s.question(3).marks, 5, 1),
                         row("q4_passage", s.question(4).title, s.question(4).marks, 0, 2),
                         row("q4_questions", QStringLiteral("Answer the following questions:"), 0, 6, 2),
                         row("q5", s.question(5).title + " (The Journey)", s.question(5).marks, 3, 2),
                         row("q6", s.question(6).title, s.question(6).marks, 2, 3),
                         row("q7", s.question(7).title, s.question(7).marks, 0, 3)}));
  EXPECT_EQ(blocks.at(0).label, caption("Q1 Dialogue", s.question(1).marks));
  EXPECT_EQ(blocks.at(4).label, QStringLiteral("Q4 أسئلة القطعة"));
  EXPECT_EQ(blocks.at(5).label, caption("Q5 Literature (The Journey)", s.question(5).marks));
  EXPECT_EQ(blocks.at(6).label, caption("Q6 Translation", s.question(6).marks));
  EXPECT_EQ(blocks.at(0).block.passageOrDialogueText, QStringLiteral("A: Hello (1)"));
  EXPECT_EQ(itemTexts(blocks.at(4).block), (QStringList{"PM0", "PM1", "PM2", "PO0", "PO1", "PO2"}));
  const QStringList literature = itemTexts(blocks.at(5).block);
  EXPECT_TRUE(literature.at(0).startsWith(QStringLiteral("1. Comment on the following quotation (The Journey): \"")));
  EXPECT_EQ(literature.mid(1), (QStringList{"2. SO0", "3. SO1"})) << "no poetry item for secondary grades";
  const QStringList translation = itemTexts(blocks.at(6).block);
  EXPECT_EQ(translation.at(0), QStringLiteral("A) Translate into Arabic:\nEN0"));
  EXPECT_EQ(translation.at(1), QStringLiteral("B) Translate into English:\n") +
                                   json::string(exam_printed::advancedTranslationB(s), "text"));
  EXPECT_TRUE(blocks.at(7).block.writingTopicHint->endsWith(
      QStringLiteral(" (") + QString::number(s.blueprint().questions.last().targetWords) + QStringLiteral(" words)")));
  EXPECT_FALSE(s.toExamDocumentContent().listeningScript.has_value());
}

// The selection lists both English sentences before the Arabic ones: the English heading
// must still get an Arabic sentence.
TEST(AdvancedForm, EachTranslationHeadingGetsASentenceOfItsDirection) {
  const struct {
    QList<Json> selected;
    const char *a;
    const char *b;
  } cases[] = {
      {{Json{{"direction", "en_to_ar"}, {"text", "EN0"}}, Json{{"direction", "en_to_ar"}, {"text", "EN1"}},
        Json{{"direction", "ar_to_en"}, {"text", "AR0"}}, Json{{"direction", "ar_to_en"}, {"text", "AR1"}}},
       "EN0",
       "AR0"},
      {{Json{{"direction", "ar_to_en"}, {"text", "AR0"}}}, nullptr, "AR0"},
      {{}, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    EditableExamState s = advancedExam(QStringLiteral("sec1"));
    s.selectedTranslations = c.selected;
    s.toExamDocumentContent();
    const QStringList printed = itemTexts(blockOf(s.lastGeneratedBlocks(), "q6").block);
    const QString a = c.a ? QString::fromUtf8(c.a) : json::string(exam_built_in::advancedEnglishSentence(), "text");
    const QString b = c.b ? QString::fromUtf8(c.b) : json::string(exam_built_in::advancedArabicSentence(), "text");
    EXPECT_EQ(printed, (QStringList{"A) Translate into Arabic:\n" + a, "B) Translate into English:\n" + b}))
        << c.selected.size();
  }
}

TEST(AdvancedForm, OtherGradesEndWithWritingAndAddPoetryAfterPrimary) {
  EditableExamState prep2 = advancedExam(QStringLiteral("prep2"));
  prep2.selectedDialogue = Json{{"script", "  A: Hi  "}};
  prep2.toExamDocumentContent();
  const QList<ExamBlockItem> &blocks = prep2.lastGeneratedBlocks();
  ASSERT_EQ(blocks.size(), 7);
  EXPECT_EQ(blocks.last().key, QStringLiteral("q6"));
  EXPECT_EQ(blocks.last().label, caption("Q6 Writing", prep2.question(6).marks));
  EXPECT_EQ(blocks.last().defaultPage, 2);
  EXPECT_EQ(blocks.at(0).block.passageOrDialogueText, QStringLiteral("A: Hi"));
  EXPECT_EQ(blocks.at(5).label, caption("Q5 Literature", prep2.question(5).marks)) << "no suffix for a blank name";
  const QStringList literature = itemTexts(blocks.at(5).block);
  ASSERT_EQ(literature.size(), 4);
  EXPECT_TRUE(literature.at(0).startsWith(QStringLiteral("1. Comment on the following quotation: \"")));
  EXPECT_TRUE(literature.at(3).startsWith(QStringLiteral("4. Poetry: Paraphrase the main stanza")));

  EditableExamState p5 = advancedExam(QStringLiteral("p5"));
  p5.selectedDialogue = Json::object();
  p5.selectedStory = Json::object();
  p5.toExamDocumentContent();
  EXPECT_EQ(p5.lastGeneratedBlocks().at(0).block.passageOrDialogueText, QString());
  EXPECT_EQ(p5.lastGeneratedBlocks().at(5).block.items.size(), 1) << "quotation only, no poetry in primary";
}

TEST(AdvancedForm, SwitchingTheLevelOffUsesTheGradesOwnForm) {
  EditableExamState s = advancedExam(QStringLiteral("sec1"));
  s.toExamDocumentContent();
  EXPECT_EQ(s.lastGeneratedBlocks().at(2).key, QStringLiteral("q3"));
  s.isAdvancedLevel = false;
  s.toExamDocumentContent();
  EXPECT_EQ(s.lastGeneratedBlocks().at(2).key, QStringLiteral("q3_passage"));
}

}  // namespace
