#include <gtest/gtest.h>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_blueprint_registry.h"
#include "fixture_units.h"
#include "preparatory_banks/prep_dialogue_bank.h"

namespace {

EditableExamState::Options withBlocks(bool advanced = false) {
  EditableExamState::Options o;
  o.isAdvancedLevel = advanced;
  o.prepBlocks = std::make_shared<FakePrepExamBlocks>();
  return o;
}

struct FamilyCase {
  const char *grade;
  bool advanced;
  PoolSizes sizes;
  int mcqs, mrqs, translations, rewrite, brackets;
  bool shared;
  int reorder, punctuation, listeningQuestions;
};

TEST(ExamState, PicksEachGradeFamilysSections) {
  const FamilyCase cases[] = {
      {"sec2_bac", false, {.mcqs = 30, .mrqs = 3, .translations = 6}, 12, 2, 4, 3, 3, true, 0, 3, 5},
      {"sec1", false, {.mcqs = 30, .mrqs = 1, .translations = 1}, 12, 1, 2, 3, 3, true, 0, 3, 5},
      {"sec3", false, {.mcqs = 30}, 24, 0, 0, 4, 4, true, 0, 2, 5},
      {"prep3", false, {}, 5, 0, 0, 3, 3, false, 0, 0, 5},
      {"prep1", false, {}, 4, 0, 0, 4, 4, true, 0, 3, 3},
      {"p5", false, {}, 4, 0, 0, 2, 2, true, 2, 2, 5},
      {"p6", false, {.reorder = 5}, 4, 0, 0, 2, 2, true, 2, 2, 5},
      {"p4", false, {}, 6, 0, 0, 4, 4, true, 0, 2, 5},
      {"p4", false, {.mcqs = 3, .brackets = 0}, 3, 0, 0, 0, 0, true, 0, 2, 5},
      {"kg", false, {}, 6, 0, 0, 4, 4, true, 0, 2, 5},
      {"sec1", true, {.mrqs = 3, .translations = 4}, 10, 0, 4, 5, 5, true, 0, 0, 5},
      {"sec3", true, {.mcqs = 3}, 10, 0, 0, 5, 5, true, 0, 0, 5},
      {"p4", true, {.translations = 4}, 10, 0, 0, 5, 5, true, 0, 0, 5},
      {"prep2", true, {}, 10, 0, 0, 5, 5, true, 0, 0, 3},
  };
  for (const FamilyCase &c : cases) {
    const QString grade = QString::fromUtf8(c.grade);
    const EditableExamState s(QStringLiteral("Ms. Salma"), fixtureUnit(grade, 1, c.sizes), withBlocks(c.advanced));
    const std::string label = std::string(c.grade) + (c.advanced ? " advanced" : "");
    EXPECT_EQ(s.selectedMcqs.size(), c.mcqs) << label;
    EXPECT_EQ(s.selectedMrqs.size(), c.mrqs) << label;
    EXPECT_EQ(s.selectedTranslations.size(), c.translations) << label;
    EXPECT_EQ(s.selectedRewriteItems().size(), c.rewrite) << label;
    EXPECT_EQ(s.selectedBracketItems.size(), c.brackets) << label;
    EXPECT_EQ(s.rewriteSharesBracketList(), c.shared) << label;
    EXPECT_EQ(s.selectedReorderItems.size(), c.reorder) << label;
    EXPECT_EQ(s.selectedPunctuationItems.size(), c.punctuation) << label;
    EXPECT_EQ(s.listeningQuestions.size(), c.listeningQuestions) << label;
    EXPECT_EQ(s.modelLetter, QStringLiteral("A")) << label;
    for (const Json &mcq : s.selectedMcqs) EXPECT_GE(mcq.at("options").size(), 4u) << label;
  }
}

// The third secondary punctuation list carries the novel questions: a pool that mixes them with
// sentences to punctuate gives the first two novel questions, and its swap stays among them.
TEST(ExamState, ThirdSecondaryTakesTheNovelQuestionsOfAMixedPool) {
  ModernUnitData unit = fixtureUnit(QStringLiteral("sec3"), 1, {.mcqs = 30, .punctuation = 0});
  unit.punctuation = {Json{{"raw", "[Novel - Ch.1] Who is Edmond engaged to?"}, {"ans", "Mercedes."}},
                      Json{{"raw", "have you ever been ill"}, {"ans", "Have you ever been ill?"}},
                      Json{{"raw", "[Novel - Ch.1] Why is he arrested?"}, {"ans", "A letter."}},
                      Json{{"raw", "[Novel - Ch.1] Who helps him?"}, {"ans", "Faria."}}};
  EditableExamState s(QStringLiteral("T"), unit, withBlocks());
  EXPECT_EQ(valuesOf(s.selectedPunctuationItems, "raw"),
            (QStringList{"[Novel - Ch.1] Who is Edmond engaged to?", "[Novel - Ch.1] Why is he arrested?"}));
  s.swapPunctuation(0);
  EXPECT_EQ(valuesOf(s.selectedPunctuationItems, "raw").first(), QStringLiteral("[Novel - Ch.1] Who helps him?"));
}

TEST(ExamState, CopiesTheBlueprintIntoTheHeaderAndTitles) {
  const EditableExamState p4(QStringLiteral("T"), fixtureUnit(QStringLiteral("p4"), 2));
  EXPECT_EQ(p4.gradeHeaderEn, QStringLiteral("4th Primary (English 4)"));
  EXPECT_EQ(p4.gradeTermLine, QStringLiteral("4th Primary (English 4) • First Term 2026/2027"));
  EXPECT_EQ(p4.timeAllowed, QStringLiteral("1.5 Hours"));
  EXPECT_EQ(p4.totalMarks, 30);
  EXPECT_EQ(p4.question(2).title, QStringLiteral("2. Choose the correct answer from a, b, c or d:"));
  EXPECT_EQ(p4.question(2).marks, 3);
  EXPECT_EQ(p4.q4PassageTitle, QStringLiteral("4. Read the text and answer the questions:"));
  EXPECT_EQ(p4.question(4).title, p4.q4PassageTitle);
  EXPECT_EQ(p4.question(7).marks, 7);
  EXPECT_EQ(p4.writingLines, 4);
  // p4 has no question 8: its title stays, its marks are 0.
  EXPECT_EQ(p4.question(8).title, QStringLiteral("8. Write a text of NINETY (90) words on the following topic:"));
  EXPECT_EQ(p4.question(8).marks, 0);
  EXPECT_EQ(p4.question(1).marks + p4.question(2).marks + p4.question(3).marks + p4.question(4).marks +
                p4.question(5).marks + p4.question(6).marks + p4.question(7).marks + p4.question(8).marks,
            p4.totalMarks);
  EXPECT_EQ(p4.unitTitle, QStringLiteral("Unit 2: Fixture"));

  const EditableExamState sec3(QStringLiteral("T"), fixtureUnit(QStringLiteral("sec3"), 1));
  EXPECT_EQ(sec3.totalMarks, 50);
  EXPECT_EQ(sec3.timeAllowed, QStringLiteral("3 Hours"));
  EXPECT_EQ(sec3.gradeTermLine, QStringLiteral("3rd Year Secondary (General Certificate) • Academic Year 2026/2027"));
  EXPECT_EQ(sec3.question(4).title, QStringLiteral("4. Translation (English-Arabic & Arabic-English) (2 Marks Each):"));
  EXPECT_EQ(sec3.writingLines, 6);

  const EditableExamState prep3(QStringLiteral("T"), fixtureUnit(QStringLiteral("prep3"), 1));
  EXPECT_EQ(prep3.q4RewriteTitle, QStringLiteral("4. Rewrite the following sentences to give the same meaning:"));
  EXPECT_EQ(prep3.q4PassageTitle, QStringLiteral("4. Read the following text:"));
}

TEST(ExamState, NamesThePreparatorySetBookByUnit) {
  const std::tuple<const char *, int, const char *> cases[] = {
      {"prep1", 4, "5. Story (The Dream Team):"},
      {"prep1", 3, "5. Story (The Magic Classroom):"},
      {"prep2", 5, "5. Story (The Adventure of the Hidden Island):"},
      {"prep2", 1, "5. Story (The Little Inventor):"},
  };
  for (const auto &[grade, unitNumber, title] : cases) {
    const EditableExamState s(QStringLiteral("T"), fixtureUnit(QString::fromUtf8(grade), unitNumber));
    EXPECT_EQ(s.question(5).title, QString::fromUtf8(title)) << grade << " " << unitNumber;
  }
}

TEST(ExamState, AdvancedFormCarriesTheBookNameAndItsOwnBlueprint) {
  EditableExamState::Options o = withBlocks(true);
  o.advancedBookName = QStringLiteral("  Hello Book ");
  const EditableExamState withBook(QStringLiteral("T"), fixtureUnit(QStringLiteral("sec2_bac"), 1), o);
  EXPECT_EQ(withBook.gradeTermLine,
            QStringLiteral("2nd Secondary (Advanced Level) • Hello Book • First Term 2026/2027"));
  EXPECT_EQ(withBook.gradeHeaderEn, QStringLiteral("2nd Secondary (Advanced Level)"));
  EXPECT_EQ(withBook.totalMarks, 50);
  EXPECT_EQ(withBook.timeAllowed, QStringLiteral("3 Hours"));
  EXPECT_EQ(withBook.question(1).title,
            QStringLiteral("1. Language Functions: Supply the missing parts in the following dialogue:"));
  EXPECT_EQ(withBook.question(2).marks, 10);
  EXPECT_EQ(withBook.q4RewriteTitle, QStringLiteral("4. Rewrite the following sentences to give the same meaning:"));
  EXPECT_EQ(withBook.writingLines, 10);

  o.advancedBookName = QStringLiteral("   ");
  const EditableExamState blank(QStringLiteral("T"), fixtureUnit(QStringLiteral("sec2_bac"), 1), o);
  EXPECT_EQ(blank.gradeTermLine, QStringLiteral("2nd Secondary (Advanced Level) • First Term 2026/2027"));
}

TEST(ExamState, MakesWordOrderItemsFromPunctuationWhenThereIsNoReorderPool) {
  ModernUnitData unit = fixtureUnit(QStringLiteral("p6"), 1);
  unit.punctuation = {Json{{"raw", "where is my pen"}, {"ans", "Where is my pen?"}}, Json{{"raw", "Come here"}}};
  const EditableExamState s(QStringLiteral("T"), unit);
  ASSERT_EQ(s.selectedReorderItems.size(), 2);
  EXPECT_EQ(s.selectedReorderItems.at(0), (Json{{"raw", "is / Where / my / pen ."}, {"ans", "Where is my pen."}}));
  EXPECT_EQ(s.selectedReorderItems.at(1), (Json{{"raw", "Come / here ."}, {"ans", "Come here."}}));
}

TEST(ExamState, ChoosesSectionsByPositionWithPlaceholders) {
  EditableExamState s(QStringLiteral("T"), fixtureUnit(QStringLiteral("prep1"), 1, PoolSizes{.listening = 3}),
                      withBlocks());
  s.selectListening(99);
  EXPECT_EQ(s.selectedListeningIndex, 2);
  EXPECT_EQ(s.listeningScript, QStringLiteral("Script 2"));
  ASSERT_EQ(s.listeningQuestions.size(), 3);
  EXPECT_EQ(s.listeningQuestions.at(0), (Json{{"q", "L2 q0"}, {"ans", "True"}, {"is_true_false", "false"}}));
  s.selectComprehension(-5);
  EXPECT_EQ(s.selectedComprehensionIndex, 0);
  EXPECT_EQ(s.selectedComprehension.at("title"), "Passage 0");
  s.selectDialogue(7);
  EXPECT_EQ(s.selectedDialogue.at("title"), "prep1 u1 d1");
  s.selectPrep3Story(1);
  EXPECT_EQ(s.selectedStoryIndex, 0);

  EditableExamState::Options noBlocks;
  noBlocks.prepBlocks = std::make_shared<NoPrepExamBlocks>();
  const EditableExamState empty(
      QStringLiteral("T"), fixtureUnit(QStringLiteral("p4"), 1, PoolSizes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), noBlocks);
  EXPECT_TRUE(empty.listeningQuestions.isEmpty());
  EXPECT_EQ(empty.selectedBoxFill.at("name"), json::toStd(QStringLiteral(u"نموذج 1")));
  EXPECT_EQ(empty.selectedComprehension.at("title"), "Reading Passage");
  EXPECT_EQ(empty.selectedParagraph.at("title"), "Unit 1: Fixture");
  EXPECT_EQ(empty.selectedDialogue, (Json{{"title", "Dialogue"}, {"text", ""}, {"answers", Json::array()}}));
  EXPECT_TRUE(empty.selectedMcqs.isEmpty());

  const EditableExamState p4(QStringLiteral("T"), fixtureUnit(QStringLiteral("p4"), 1));
  EXPECT_EQ(p4.listeningQuestions.at(0),
            (Json{{"q", "L0 q0"}, {"ans", "True"}, {"part", "A"}, {"is_true_false", "true"}}));

  const EditableExamState prep3(QStringLiteral("T"), fixtureUnit(QStringLiteral("prep3"), 2), withBlocks());
  EXPECT_EQ(prep3.selectedStory.at("title"), "Story u2 b0");
  EXPECT_EQ(valuesOf(prep3.selectedRewriteItems(), "raw").first(), QStringLiteral("rw u2 m0 0 (word)."));
}

TEST(ExamState, DifficultyDecidesTheDefaultItems) {
  ModernUnitData unit = fixtureUnit(QStringLiteral("p4"), 1, PoolSizes{.mcqs = 0});
  for (int i = 0; i < 8; ++i)
    unit.mcqs << Json{{"q", json::toStd(QString(10 + i * 15, u'x'))}, {"options", {"a", "b", "c", "d"}}};
  EditableExamState::Options o;
  o.difficultyProfile = ExamDifficultyProfile::challenge;
  const EditableExamState hardest(QStringLiteral("T"), unit, o);
  EXPECT_EQ(hardest.selectedMcqs.first().at("q"), unit.mcqs.last().at("q"));
  const EditableExamState balanced(QStringLiteral("T"), unit);
  EXPECT_EQ(balanced.selectedMcqs.first(), exam_items::prepareMcq(unit.mcqs.first(), 0));
}

TEST(ExamState, SurvivingFieldsAndRepeatableBuilds) {
  EditableExamState::Options o = withBlocks();
  o.teacherPhone = QStringLiteral("0100");
  o.termHeaderEn = QStringLiteral(" ");
  EditableExamState a(QStringLiteral("T"), fixtureUnit(QStringLiteral("sec2_bac"), 2, PoolSizes{.mcqs = 20, .mrqs = 4}),
                      o);
  const EditableExamState b(QStringLiteral("T"),
                            fixtureUnit(QStringLiteral("sec2_bac"), 2, PoolSizes{.mcqs = 20, .mrqs = 4}), o);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.termHeaderEn, QStringLiteral("First Term 2026/2027"));

  a.teacherPhone = QStringLiteral("0111");
  a.question(2).title = QStringLiteral("edited");
  a.selectedMcqs.clear();
  a.resetToDefault();
  EXPECT_EQ(a.teacherPhone, QStringLiteral("0111"));
  EXPECT_EQ(a.question(2).title, b.question(2).title);
  EXPECT_EQ(a.selectedMcqs, b.selectedMcqs);
}

}  // namespace

namespace {

TEST(ExamState, ReadsTheBuiltInPreparatoryBlocksByDefault) {
  const EditableExamState prep3(QStringLiteral("T"), fixtureUnit(QStringLiteral("prep3"), 2));
  const QList<Json> dialogues = PrepStageDialogueAndStoryBank::getDialogues(QStringLiteral("prep3"), 2);
  ASSERT_FALSE(dialogues.isEmpty());
  EXPECT_EQ(prep3.selectedDialogue.at("title"), dialogues.first().at("title"));
  EXPECT_EQ(prep3.selectedRewriteItems().size(), PrepStageDialogueAndStoryBank::getPrep3Rewrite(2, 0).size());
  EXPECT_EQ(prep3.selectedStory.at("title"), PrepStageDialogueAndStoryBank::getPrep3Story(2, 0).at("title"));
}

}  // namespace
