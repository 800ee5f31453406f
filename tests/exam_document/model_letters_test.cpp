#include <gtest/gtest.h>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"
#include "fixture_units.h"

namespace {

QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

QStringList questions(std::initializer_list<int> positions) {
  QStringList out;
  for (int p : positions) out << QStringLiteral("Q%1").arg(p);
  return out;
}

TEST(ModelLetters, ReadsTheLetterAndMarksTheHeader) {
  EditableExamState s = fixtureState(QStringLiteral("p4"));
  const EditableExamState modelA = s;
  s.applyModelLetter(QStringLiteral("b"));
  EXPECT_EQ(s.modelLetter, QStringLiteral("B"));
  EXPECT_EQ(s.gradeTermLine, QStringLiteral("4th Primary (English 4) • First Term 2026/2027 (Model B)"));
  s.applyModelLetter(QStringLiteral("E"));
  EXPECT_TRUE(s == modelA);
  s.applyModelLetter(QStringLiteral("D"));
  s.applyModelLetter(QStringLiteral("A"));
  EXPECT_TRUE(s == modelA);
}

TEST(ModelLetters, ShiftsTheChoiceQuestionsByTheModelOffset) {
  EditableExamState ten = fixtureState(QStringLiteral("p4"), PoolSizes{.mcqs = 10});
  ten.applyModelLetter(QStringLiteral("B"));
  // Model B keeps the list order; its options are reordered but the question stays.
  EXPECT_EQ(valuesOf(ten.selectedMcqs, "q"), questions({6, 7, 8, 9, 0, 1}));
  ten.applyModelLetter(QStringLiteral("D"));
  EXPECT_EQ(sorted(valuesOf(ten.selectedMcqs, "q")), sorted(questions({8, 9, 0, 1, 2, 3})));

  EditableExamState five = fixtureState(QStringLiteral("p4"), PoolSizes{.mcqs = 5});
  five.applyModelLetter(QStringLiteral("C"));
  EXPECT_EQ(sorted(valuesOf(five.selectedMcqs, "q")), sorted(questions({2, 3, 4, 0, 1})));

  EditableExamState brackets = fixtureState(QStringLiteral("p4"), PoolSizes{.brackets = 3});
  brackets.applyModelLetter(QStringLiteral("B"));
  EXPECT_EQ(sorted(valuesOf(brackets.selectedBracketItems, "raw")), sorted({"B0 (word).", "B1 (word).", "B2 (word)."}));
}

TEST(ModelLetters, KeepsEveryRightAnswerThroughTheVariant) {
  EditableExamState s = fixtureState(QStringLiteral("sec2_bac"), PoolSizes{.mcqs = 30, .mrqs = 5, .translations = 6});
  s.applyModelLetter(QStringLiteral("B"));
  ASSERT_EQ(s.selectedMcqs.size(), 12);
  for (const Json &mcq : s.selectedMcqs) {
    // Fixture answers are option "a" of their question.
    const QString right = json::asText(mcq.at("q")) + QStringLiteral(" a");
    EXPECT_EQ(json::asText(mcq.at("options").at(mcq.at("correct").get<int>())), right);
    EXPECT_EQ(json::asText(mcq.at("ans")), right);
  }
  EXPECT_EQ(valuesOf(s.selectedMrqs, "q"), (QStringList{"M2", "M3"}));
  EXPECT_EQ(valuesOf(s.selectedTranslations, "text"), (QStringList{"T4", "T2", "T5", "T3"}));
  EXPECT_EQ(s.selectedPunctuationItems.size(), 3);
}

TEST(ModelLetters, MovesEverySectionOfTheAdvancedForm) {
  EditableExamState s = fixtureState(QStringLiteral("prep3"), PoolSizes{.mcqs = 4, .passages = 3}, 1, true);
  s.applyModelLetter(QStringLiteral("C"));
  EXPECT_EQ(sorted(valuesOf(s.selectedMcqs, "q")), sorted(questions({2, 3, 0, 1, 2, 3, 0, 1, 2, 3})));
  EXPECT_EQ(s.selectedComprehensionIndex, 2);
  EXPECT_EQ(s.selectedDialogueIndex, 1);
  EXPECT_EQ(s.selectedStoryIndex, 2);
  EXPECT_EQ(s.selectedRewriteItems().size(), 5);
  EXPECT_EQ(s.selectedBracketItems.size(), 5);
  EXPECT_EQ(s.selectedBoxFillIndex, 0);
  EXPECT_EQ(s.modelLetter, QStringLiteral("C"));
}

TEST(ModelLetters, SameLetterTwiceGivesTheSamePaper) {
  for (const char *grade : {"p4", "p6", "prep1", "prep3", "sec2_bac", "sec3"}) {
    EditableExamState once =
        fixtureState(QString::fromUtf8(grade), PoolSizes{.mcqs = 30, .reorder = 4, .mrqs = 5, .translations = 4});
    EditableExamState twice = once;
    once.applyModelLetter(QStringLiteral("C"));
    twice.applyModelLetter(QStringLiteral("C"));
    twice.applyModelLetter(QStringLiteral("C"));
    EXPECT_TRUE(once == twice) << grade;
    EXPECT_NE(once.selectedMcqs, fixtureState(QString::fromUtf8(grade), PoolSizes{.mcqs = 30}).selectedMcqs) << grade;
  }
}

TEST(ModelLetters, DifficultyReappliesTheCurrentLetter) {
  EditableExamState s = fixtureState(QStringLiteral("p4"), PoolSizes{.mcqs = 0});
  for (int i = 0; i < 8; ++i)
    s.unit.mcqs << Json{{"q", json::toStd(QString(10 + i * 15, u'x'))}, {"options", {"a", "b", "c", "d"}}};
  s.applyDifficultyProfile(ExamDifficultyProfile::challenge);
  EXPECT_EQ(s.difficultyProfile, ExamDifficultyProfile::challenge);
  EXPECT_EQ(s.selectedMcqs.first().at("q"), s.unit.mcqs.last().at("q"));

  s.applyModelLetter(QStringLiteral("B"));
  s.applyDifficultyProfile(ExamDifficultyProfile::standard);
  EXPECT_EQ(s.modelLetter, QStringLiteral("B"));
  // Models B to D take their windows in bank order, whatever the profile.
  EXPECT_EQ(s.selectedMcqs.first().at("q"), s.unit.mcqs.at(6).at("q"));
}

}  // namespace

namespace {

// Pools also hold entries that cannot fill every question: a dialogue filed as a box fill has no
// words, and the last group of concept checks may be short. A model skips them.
TEST(ModelLetters, SkipsPoolEntriesThatCannotFillTheirQuestion) {
  ModernUnitData unit = fixtureUnit(QStringLiteral("p4"), 1, PoolSizes{.listening = 4, .boxFill = 3});
  unit.boxFill[2]["box"] = Json::array();
  unit.listening[3]["questions"] = Json::array({Json{{"q", "Only one."}, {"ans", "True"}}});
  EditableExamState::Options o;
  o.prepBlocks = std::make_shared<FakePrepExamBlocks>();
  EditableExamState s(QStringLiteral("T"), unit, o);

  s.applyModelLetter(QStringLiteral("B"));
  EXPECT_EQ(s.selectedBoxFillIndex, 1) << "usable entries keep the model's own offset";
  EXPECT_EQ(s.selectedListeningIndex, 1);
  s.applyModelLetter(QStringLiteral("C"));
  EXPECT_EQ(s.selectedBoxFillIndex, 0) << "the wordless entry gives way to the next usable one";
  EXPECT_FALSE(exam_items::listOf(s.selectedBoxFill, "box").isEmpty());
  s.applyModelLetter(QStringLiteral("D"));
  EXPECT_EQ(s.selectedListeningIndex, 0) << "the short group gives way to the next full one";
  EXPECT_EQ(s.listeningQuestions.size(), exam_items::listOf(unit.listening[0], "questions").size());
}

}  // namespace
