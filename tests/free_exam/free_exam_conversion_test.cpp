// A generated exam carried over into the free builder.
#include <gtest/gtest.h>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "exam_document/editable_exam_state.h"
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
      {block(4, {}, QStringLiteral("passage"), {sub({})}), FreeQuestionType::comprehension, QStringLiteral("passage"),
       5},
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

// Real generated exams of every grade family: each question becomes one block of its kind with
// its marks, and every item keeps the answer the paper's key gives it, in the project and in
// its JSON form.
TEST_F(FreeExamConversionTest, EveryGradeFamilysSectionsCarryOverWithTheirAnswersAndMarks) {
  runTask(QuestionBankHubService::ensureExamBankMerged());
  using T = FreeQuestionType;
  const T tf = T::trueFalse, mcq = T::mcq, box = T::boxFill, reading = T::comprehension, open = T::rewriteOrBrackets,
          writing = T::writing;
  const struct {
    const char *grade;
    bool advanced;
    QList<T> types;
  } cases[] = {
      {"p4", false, {tf, mcq, box, reading, open, open, writing}},
      {"p6", false, {tf, mcq, box, reading, open, open, open, writing}},
      {"prep1", false, {open, mcq, box, reading, open, open, box, writing}},
      {"prep2", false, {open, mcq, box, reading, open, open, box, writing}},
      {"prep3", false, {mcq, reading, open, open, open, box, writing}},
      {"sec1", false, {mcq, mcq, reading, open, open, open, writing}},
      {"sec3", false, {mcq, reading, mcq, mcq, open, writing}},
      {"sec1", true, {box, mcq, open, reading, open, open, writing}},
  };
  for (const auto &c : cases) {
    const std::string label = std::string(c.grade) + (c.advanced ? " advanced" : "");
    EditableExamState::Options options;
    options.isAdvancedLevel = c.advanced;
    EditableExamState state(QStringLiteral("Ms. Huda"),
                            *ComprehensiveCurriculumBank::findUnit(QString::fromLatin1(c.grade), 1), options);
    const ExamDocumentContent document = state.toExamDocumentContent(false, QStringLiteral("A"));
    const FreeExamProject project = FreeExamProject::fromExamDocumentContent(document);

    QList<T> types;
    for (const FreeExamBlock &b : project.blocks) types << b.type;
    EXPECT_EQ(types, c.types) << label;
    qint64 marks = 0;
    for (const ExamQuestionBlock &b : document.allQuestions()) marks += b.marks;
    EXPECT_EQ(project.totalMarks(), marks) << label;
    for (const FreeExamBlock &b : project.blocks) {
      const std::string where = label + " " + b.title.toStdString();
      EXPECT_GT(b.marks, 0) << where;
      if (b.type == T::writing) continue;
      EXPECT_FALSE(b.items.isEmpty()) << where;
      for (const FreeExamSubItem &item : b.items) {
        // The literature question's quotation and poetry items are answered freely.
        if (item.prompt.contains(QStringLiteral("quotation")) || item.prompt.contains(QStringLiteral("Poetry:")))
          continue;
        EXPECT_FALSE(item.correctAnswer.trimmed().isEmpty()) << where << " / " << item.prompt.toStdString();
        if (b.type == T::mcq && item.options.size() == 4) {
          EXPECT_TRUE(item.options.contains(item.correctAnswer)) << where;
        }
        if (b.type == T::trueFalse) {
          EXPECT_TRUE(item.correctAnswer == u"True" || item.correctAnswer == u"False") << where;
        }
      }
    }
    EXPECT_EQ(FreeExamProject::fromJson(project.toJson()), project) << label << ": the JSON backup keeps every answer";
  }
}

TEST_F(FreeExamConversionTest, ConvertingTwiceGivesNewIdsAndTheHeaderCarriesOver) {
  runTask(QuestionBankHubService::ensureExamBankMerged());
  AiExamGeneratorPageState page(AiExamGeneratorInputs{QStringLiteral("p6"), 1, QStringLiteral("Ms. Huda"), {}});
  page.start();
  ASSERT_TRUE(page.exam());
  const ExamDocumentContent document = page.documentContent(false, QStringLiteral("A"));
  const FreeExamProject project = FreeExamProject::fromExamDocumentContent(document);
  const FreeExamProject again = FreeExamProject::fromExamDocumentContent(document);
  ASSERT_FALSE(project.blocks.isEmpty());
  EXPECT_NE(project.id, again.id);
  EXPECT_NE(project.blocks[0].id, again.blocks[0].id);
  EXPECT_EQ(project.projectName, document.header.effectiveGradeEn() + QStringLiteral(u" - محرر حر"));
  EXPECT_EQ(project.examTitle, QStringLiteral("English Assessment"));
  EXPECT_EQ(project.teacherName, QStringLiteral("Ms. Huda"));
}

// A passage printed in two blocks is one reading question; a bracket item with its blank in the
// sentence is a bracket question; a dialogue's blanks are its items.
TEST_F(FreeExamConversionTest, ContinuationsJoinTheirQuestionAndBlanksBecomeItems) {
  ExamQuestionBlock passage =
      block(5, {}, QStringLiteral("Read it."), {sub({QStringLiteral("a) x"), QStringLiteral("b) y")})});
  passage.number = 4;
  ExamQuestionBlock questions = block(0, {}, std::nullopt, {sub({}, true, false, QStringLiteral("Because."))});
  questions.number = 4;
  questions.isContinuationBlock = true;
  ExamSubItem bracketItem = sub({});
  bracketItem.correctionTarget = bracketItem.correctAnswer = QStringLiteral("went");
  ExamQuestionBlock brackets = block(2, {}, std::nullopt, {bracketItem});
  ExamQuestionBlock dialogue = block(3, {}, QStringLiteral("A: (1) ... B: (2) ..."), {});
  dialogue.blankAnswers = {QStringLiteral("Hello"), QStringLiteral("Fine")};
  ExamDocumentContent document;
  document.page1Blocks = {passage, brackets};
  document.page2Blocks = {questions, dialogue};

  const FreeExamProject project = FreeExamProject::fromExamDocumentContent(document);
  ASSERT_EQ(project.blocks.size(), 3);
  EXPECT_EQ(project.blocks[0].type, FreeQuestionType::comprehension);
  EXPECT_EQ(project.blocks[0].marks, 5);
  ASSERT_EQ(project.blocks[0].items.size(), 2);
  EXPECT_EQ(project.blocks[0].items[1].correctAnswer, QStringLiteral("Because."));
  EXPECT_EQ(project.blocks[1].type, FreeQuestionType::rewriteOrBrackets);
  EXPECT_EQ(project.blocks[1].items[0].correctAnswer, QStringLiteral("went"));
  EXPECT_EQ(project.blocks[2].type, FreeQuestionType::boxFill);
  ASSERT_EQ(project.blocks[2].items.size(), 2);
  EXPECT_EQ(project.blocks[2].items[0].prompt, QStringLiteral("(1)"));
  EXPECT_EQ(project.blocks[2].items[1].correctAnswer, QStringLiteral("Fine"));
  EXPECT_TRUE(project.blocks[2].id.startsWith(QStringLiteral("imported_2_")));
}

TEST_F(FreeExamConversionTest, AnExamWithoutBlocksGivesAnEmptyProjectNamedAfterItsGrade) {
  ExamDocumentContent document;
  document.header.gradeEn = QStringLiteral("2nd Prep");
  const FreeExamProject project = FreeExamProject::fromExamDocumentContent(document);
  EXPECT_TRUE(project.blocks.isEmpty());
  EXPECT_EQ(project.projectName, QStringLiteral(u"2nd Prep - محرر حر"));
}

}  // namespace
