// A generated exam carried over into the free builder.
#include <gtest/gtest.h>

#include "curriculum/question_bank_hub_service.h"
#include "exam_document/exam_document_content.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "free_exam/free_exam_project.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

class FreeExamConversionTest : public PlatformTest {};

ExamQuestionBlock block(int marks, QStringList bank, std::optional<QString> passage, QList<ExamSubItem> items,
                        int lines = 0, std::optional<QString> hint = std::nullopt) {
  ExamQuestionBlock b;
  b.title = QStringLiteral("%1. Title").arg(marks);
  b.marks = marks;
  b.wordBank = std::move(bank);
  b.passageOrDialogueText = std::move(passage);
  b.items = std::move(items);
  b.writingLinesCount = lines;
  b.writingTopicHint = std::move(hint);
  return b;
}

ExamSubItem sub(QStringList options, bool answerLine = false, bool trueFalse = false,
                std::optional<QString> answer = std::nullopt) {
  ExamSubItem s;
  s.text = QStringLiteral("stem");
  s.options = std::move(options);
  s.hasAnswerLine = answerLine;
  s.isTrueFalse = trueFalse;
  s.correctAnswer = std::move(answer);
  return s;
}

TEST_F(FreeExamConversionTest, BlockTypesFollowTheFirstRuleThatHolds) {
  const QStringList opts{QStringLiteral("a) x"), QStringLiteral("b) y")};
  const struct {
    ExamQuestionBlock block;
    FreeQuestionType type;
    QString body;
    qint64 lines;
  } cases[] = {
      {block(1, {}, std::nullopt, {}, 6, QStringLiteral("My hobby")), FreeQuestionType::writing,
       QStringLiteral("My hobby"), 6},
      {block(2, {QStringLiteral("w")}, QStringLiteral("text"), {sub(opts)}), FreeQuestionType::boxFill,
       QStringLiteral("text"), 5},
      {block(3, {QStringLiteral("w")}, QString(), {sub(opts)}), FreeQuestionType::mcq, QString(), 5},
      {block(4, {}, QStringLiteral("passage"), {sub({})}), FreeQuestionType::comprehension, QStringLiteral("passage"), 5},
      {block(5, {}, std::nullopt, {sub(opts, true, true)}), FreeQuestionType::trueFalse, QString(), 5},
      {block(6, {}, std::nullopt, {sub({}, true)}), FreeQuestionType::rewriteOrBrackets, QString(), 5},
      {block(7, {}, QString(), {sub(opts)}, 0, QStringLiteral("hint")), FreeQuestionType::mcq, QString(), 5},
  };
  ExamDocumentContent document;
  for (const auto &c : cases) document.page1Blocks.append(c.block);
  const FreeExamProject project = FreeExamProject::fromExamDocumentContent(document);
  ASSERT_EQ(project.blocks.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(project.blocks[i].type, cases[i].type) << i;
    EXPECT_EQ(project.blocks[i].bodyText, cases[i].body) << i;
    EXPECT_EQ(project.blocks[i].writingLines, cases[i].lines) << i;
    EXPECT_TRUE(project.blocks[i].id.startsWith(QStringLiteral("imported_%1_").arg(i))) << i;
    EXPECT_EQ(project.blocks[i].title, QStringLiteral("Title")) << "the paper's own number is not kept";
  }
  EXPECT_EQ(project.blocks[1].items[0].options, (QStringList{"x", "y"})) << "the paper's own letters are not kept";
  EXPECT_TRUE(project.blocks[1].items[0].correctAnswer.isEmpty());
}

// Real generated exams of the three grade families keep every block, its marks and answers.
TEST_F(FreeExamConversionTest, GeneratedExamsOfEveryGradeFamilyCarryOver) {
  runTask(QuestionBankHubService::ensureExamBankMerged());
  for (const char *grade : {"p6", "prep2", "sec1"}) {
    AiExamGeneratorPageState page(AiExamGeneratorInputs{QString::fromLatin1(grade), 1, QStringLiteral("Ms. Huda"), {}});
    page.initState();
    ASSERT_TRUE(page._state) << grade;
    const ExamDocumentContent document = page._state->toExamDocumentContent(false, QStringLiteral("A"));
    const QList<ExamQuestionBlock> source = document.allQuestions();
    ASSERT_FALSE(source.isEmpty()) << grade;

    const FreeExamProject project = FreeExamProject::fromExamDocumentContent(document);
    const FreeExamProject again = FreeExamProject::fromExamDocumentContent(document);
    EXPECT_NE(project.id, again.id);
    EXPECT_NE(project.blocks[0].id, again.blocks[0].id);
    EXPECT_EQ(project.projectName, document.header.effectiveGradeEn() + QStringLiteral(u" - محرر حر")) << grade;
    EXPECT_EQ(project.examTitle, QStringLiteral("English Assessment"));
    EXPECT_EQ(project.teacherName, QStringLiteral("Ms. Huda"));
    ASSERT_EQ(project.blocks.size(), source.size()) << grade;
    qint64 marks = 0;
    for (qsizetype i = 0; i < source.size(); ++i) {
      marks += source[i].marks;
      EXPECT_TRUE(source[i].title.endsWith(project.blocks[i].title)) << source[i].title.toStdString();
      ASSERT_EQ(project.blocks[i].items.size(), source[i].items.size());
      for (qsizetype j = 0; j < source[i].items.size(); ++j)
        EXPECT_EQ(project.blocks[i].items[j].correctAnswer, source[i].items[j].correctAnswer.value_or(QString()));
    }
    EXPECT_EQ(project.totalMarks(), marks) << grade;
    EXPECT_NO_THROW(FreeExamProject::fromJson(project.toJson()));
  }
}

TEST_F(FreeExamConversionTest, AnExamWithoutBlocksGivesAnEmptyProjectNamedAfterItsGrade) {
  ExamDocumentContent document;
  document.header.gradeEn = QStringLiteral("2nd Prep");
  const FreeExamProject project = FreeExamProject::fromExamDocumentContent(document);
  EXPECT_TRUE(project.blocks.isEmpty());
  EXPECT_EQ(project.projectName, QStringLiteral(u"2nd Prep - محرر حر"));
}

}  // namespace
