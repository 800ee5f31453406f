// The revision sheet built from a unit: which source fills which section, the caps and
// fallbacks of each, the grade normaliser, the unit list, and a unit the grade does not have.
#include <gtest/gtest.h>

#include "curriculum/question_bank_hub_service.h"
#include "worksheet_fixture.h"

namespace {

using namespace worksheet_fixture;

class DataLoaderTest : public WorksheetTest {
 protected:
  void SetUp() override { useBuiltIn(fixtures::units(fixtures::kAllGrades)); }
};

TEST_F(DataLoaderTest, GradeNormaliserAcceptsItsOwnAliasesOnly) {
  const struct {
    std::optional<QString> in;
    const char *out;
  } cases[] = {{QStringLiteral("  Primary5 "), "p5"},
               {QStringLiteral("p4"), "p4"},
               {QStringLiteral("PRIMARY6"), "p6"},
               {QStringLiteral("sec2"), "sec2_bac"},
               {QStringLiteral("sec2_bac"), "sec2_bac"},
               {QStringLiteral("sec3"), "sec3"},
               {QStringLiteral("prep1"), "prep1"},
               {QStringLiteral("m1"), "prep3"},
               {QStringLiteral("s2"), "prep3"},
               {QStringLiteral("sec2_gen"), "prep3"},
               {std::nullopt, "prep3"},
               {QStringLiteral(""), "prep3"}};
  for (const auto &c : cases) EXPECT_EQ(UnitRevisionDataLoader::normalizeGradeId(c.in), QLatin1String(c.out)) << c.out;
  EXPECT_EQ(UnitRevisionDataLoader::gradeOptionFor(QStringLiteral("kg")).gradeId, QStringLiteral("prep3"));
  EXPECT_EQ(UnitRevisionDataLoader::gradeOptionFor(QStringLiteral("p5")).title,
            QStringLiteral(u"الصف الخامس الابتدائي (English 5)"));
  EXPECT_EQ(UnitRevisionDataLoader::bankGradeKey(QStringLiteral("p6")), QStringLiteral("primary6"));
  EXPECT_EQ(UnitRevisionDataLoader::bankGradeKey(QStringLiteral("sec2_bac")), QStringLiteral("sec2_bac"));
}

TEST_F(DataLoaderTest, BankWordsComeFirstAndBuiltInWordsFillAShortList) {
  Json words = Json::array();
  for (int i = 0; i < 10; ++i) words.push_back(vocab("bank" + std::to_string(i)));
  words.push_back(vocab("  "));
  words.push_back(vocab("bank0", ""));  // the same word again is kept
  writePrep2Bank(bank({unit(1, {{"vocabulary", words}})}));
  useBuiltIn({fixtures::unit("prep2", 1, [](ModernUnitData &u) {
    u.vocabulary = {"bank3: repeated", "ice-cream - آيس كريم", "apple:", "plain", "tea = شاي"};
  })});
  const UnitRevisionSheetModel sheet = load(QStringLiteral("prep2"), 1);
  ASSERT_EQ(sheet.vocabRows.size(), 11 + 4);
  EXPECT_EQ(sheet.vocabRows[0].synonyms, (QStringList{"s1", "s2"}));
  EXPECT_EQ(sheet.vocabRows[0].partOfSpeech, QStringLiteral("noun"));
  EXPECT_EQ(sheet.vocabRows[0].example, QStringLiteral("I like bank0."));
  EXPECT_EQ(sheet.vocabRows[10].meaningAr, QStringLiteral(u"مفردة أساسية في الوحدة"));
  // A built-in word is cut at its first separator, hyphens included.
  EXPECT_EQ(sheet.vocabRows[11].word, QStringLiteral("ice"));
  EXPECT_EQ(sheet.vocabRows[11].meaningAr, QStringLiteral(u"cream آيس كريم"));
  EXPECT_EQ(sheet.vocabRows[12].word, QStringLiteral("apple"));
  EXPECT_EQ(sheet.vocabRows[12].meaningAr, QString());
  EXPECT_EQ(sheet.vocabRows[13].meaningAr, QStringLiteral(u"كلمة محورية في الوحدة"));
  EXPECT_EQ(sheet.vocabRows[14].meaningAr, QStringLiteral(u"شاي"));
  for (const RevisionVocabRow &row : sheet.vocabRows) EXPECT_TRUE(row.selected);

  // Twelve bank words take no built-in word.
  words.push_back(vocab("bank10"));
  writePrep2Bank(bank({unit(1, {{"vocabulary", words}})}));
  QuestionBankHubService::resetForTesting();
  EXPECT_EQ(load(QStringLiteral("prep2"), 1).vocabRows.size(), 12);
}

TEST_F(DataLoaderTest, GrammarPointsAndTrapsFromFocusQuestionsAndBrackets) {
  const std::string fifty(50, 'g');
  const std::string fortyTwo(42, 'h');
  Json questions = Json::array({mcq("Vocab one ....", "Vocabulary"), mcq("He ___ home.", "Grammar"),
                                mcq("No reason ....", "Grammar", ""), mcq("Structure ....", "Sentence structure"),
                                mcq("Grammar 3 ....."), mcq("Grammar 4 ....."), mcq("Grammar 5 .....")});
  writePrep2Bank(bank(
      {unit(1, {{"grammar_focus", {fifty, fortyTwo, "Present perfect: since and for", "  "}}, {"mcqs", questions}})}));
  useBuiltIn({fixtures::unit("prep2", 1, [](ModernUnitData &u) {
    u.brackets = {Json{{"raw", "She (go) home."}, {"ans", "went"}}, Json{{"raw", "x"}, {"ans", ""}},
                  Json{{"raw", "They (be) here."}, {"ans", "were"}}, Json{{"raw", "Late (come)."}, {"ans", "came"}}};
  })});
  const QList<RevisionGrammarPoint> points = load(QStringLiteral("prep2"), 1).grammarPoints;
  ASSERT_EQ(points.size(), 3 + 4 + 2);
  EXPECT_EQ(points[0].title, QString::fromStdString(std::string(39, 'g')) + QStringLiteral("..."));
  EXPECT_EQ(points[0].explanation.size(), 50);
  EXPECT_EQ(points[1].title.size(), 42);
  EXPECT_EQ(points[2].title, QStringLiteral("Present perfect"));
  // With three entries made, only grammar and structure questions become traps, at most four.
  EXPECT_EQ(points[3].title, QStringLiteral(u"فخ امتحاني: goes"));
  EXPECT_EQ(points[3].example, QStringLiteral("He [goes] home."));
  EXPECT_TRUE(points[3].isTrap);
  EXPECT_EQ(points[4].example, QStringLiteral("Structure [goes]"));
  EXPECT_EQ(points[6].example, QStringLiteral("Grammar 4 [goes]"));
  // Then the first three bracket items of the built-in unit that have both parts.
  EXPECT_EQ(points[7].title, QStringLiteral(u"تطبيق تصحيح الخطأ (went)"));
  EXPECT_EQ(points[7].example, QStringLiteral("She (go) home. -> (went)"));
  EXPECT_EQ(points[8].title, QStringLiteral(u"تطبيق تصحيح الخطأ (were)"));
}

TEST_F(DataLoaderTest, WithoutBankGrammarTheBuiltInTitleIsSplit) {
  writePrep2Bank(bank({unit(1)}));
  useBuiltIn({fixtures::unit("prep2", 1, [](ModernUnitData &u) {
    u.grammarTitle = QStringLiteral(u"Past simple - regular • Used to | Linkers\nThird line");
    u.brackets.clear();
  })});
  const QList<RevisionGrammarPoint> points = load(QStringLiteral("prep2"), 1).grammarPoints;
  ASSERT_EQ(points.size(), 4);
  EXPECT_EQ(points[0].title, QStringLiteral("Past simple"));
  EXPECT_EQ(points[0].explanation, QStringLiteral("Past simple - regular"));
  EXPECT_EQ(points[3].title, QStringLiteral("Third line"));
}

TEST_F(DataLoaderTest, StoryNotesWritingTipsAndDrills) {
  Json odd = mcq("Odd ....");
  odd["options"] = Json{{"A", "one"}, {"B", "two"}, {"D", "four"}};
  odd["answer"] = "d";  // the letter after a gap: its place among the options printed
  Json single = mcq("Single ....");
  single["options"] = Json{{"A", "only"}};
  writePrep2Bank(bank({unit(
      1, {{"story", Json{{"assigned_chapter", 3},
                         {"chapter_title", "The Talking Robot"},
                         {"facts", {" f1 ", "", "f3", "f4", "f5"}}}},
          {"novel_questions",
           {Json{{"question", "Q1?"}, {"model_answer", "A1"}}, Json{{"question", "Q2?"}, {"model_answer", " "}},
            Json{{"question", "Q3?"}, {"model_answer", "A3"}}, Json{{"question", "Q4?"}, {"model_answer", "A4"}}}},
          {"mcqs", {odd, single, mcq("Fine ....")}}})}));
  useBuiltIn({fixtures::unit("prep2", 1, [](ModernUnitData &u) { u.writing = {Json{{"title", "My Robot"}}}; })});
  const UnitRevisionSheetModel sheet = load(QStringLiteral("prep2"), 1);
  EXPECT_EQ(sheet.storyFocus, QStringLiteral("Chapter 3: The Talking Robot"));
  EXPECT_EQ(sheet.storyNotes, (QStringList{"f1", "f3", "f4", "Q: Q1? | Ans: A1", "Q2?", "Q: Q3? | Ans: A3"}));
  EXPECT_EQ(sheet.writingTips.size(), 2);
  EXPECT_EQ(sheet.writingTips[0], QStringLiteral(u"موضوع كتابة مقترح: My Robot"));
  ASSERT_EQ(sheet.drills.size(), 2);
  EXPECT_EQ(sheet.drills[0].options, (QStringList{"one", "two", "four"}));
  EXPECT_EQ(sheet.drills[0].correctIndex, 2);
  EXPECT_EQ(sheet.drills[1].correctIndex, 1);
  EXPECT_EQ(sheet.drills[1].rationale, QStringLiteral(u"لأن"));
}

// The story's line names the chapter once: a chapter the bank knows only by its number (the bank
// unit then calls it "Chapter n") reads as a chapter without a title.
TEST_F(DataLoaderTest, TheStoryFocusNamesItsChapterOnce) {
  const struct {
    Json story;
    const char *focus;
  } cases[] = {
      {Json{{"assigned_chapter", 3}, {"chapter_title", "The Talking Robot"}}, "Chapter 3: The Talking Robot"},
      {Json{{"assigned_chapter", 1}, {"facts", {"f1"}}}, "Story Focus - Chapter 1"},
      {Json{{"assigned_chapter", 4}, {"chapter_title", "Chapter 4"}}, "Story Focus - Chapter 4"},
      {Json{{"assigned_chapter", 4}, {"chapter_title", "Chapter 5"}}, "Chapter 4: Chapter 5"},
  };
  for (const auto &c : cases) {
    writePrep2Bank(bank({unit(1, {{"story", c.story}})}));
    QuestionBankHubService::resetForTesting();  // the bank is read again
    EXPECT_EQ(load(QStringLiteral("prep2"), 1).storyFocus, QString::fromLatin1(c.focus)) << c.story.dump();
  }
}

TEST_F(DataLoaderTest, BuiltInQuestionsStandInForABankWithoutDrills) {
  writePrep2Bank(bank({unit(1)}));
  useBuiltIn({fixtures::unit("prep2", 1, [](ModernUnitData &u) {
    u.mcqs = {Json{{"question", " Built ...."}, {"options", {"a", "b", "c"}}, {"correct", 9}, {"rationale", " r "}},
              Json{{"q", "Too few"}, {"options", {"a"}}}, Json{{"q", ""}, {"options", {"a", "b"}}}};
    u.writing.clear();
  })});
  const UnitRevisionSheetModel sheet = load(QStringLiteral("prep2"), 1);
  ASSERT_EQ(sheet.drills.size(), 1);
  EXPECT_EQ(sheet.drills[0].question, QStringLiteral("Built ...."));
  EXPECT_EQ(sheet.drills[0].correctIndex, 2);
  EXPECT_EQ(sheet.drills[0].rationale, QStringLiteral("r"));
  EXPECT_TRUE(sheet.writingTips[0].startsWith(QStringLiteral(u"احرص في فقرة/مقال الوحدة (Unit 1: Bank topic 1)")));
  EXPECT_TRUE(sheet.storyNotes.isEmpty());
  EXPECT_TRUE(sheet.storyFocus.isEmpty());
}

// A unit the grade does not have is not filled with another unit's content under its number.
TEST_F(DataLoaderTest, AMissingUnitGivesTheNearestUnitUnderItsOwnNumber) {
  writePrep2Bank(bank({unit(1), unit(2), unit(6)}));
  const UnitRevisionSheetModel beyond = load(QStringLiteral("prep2"), 9);
  EXPECT_EQ(beyond.unitNumber, 6);
  EXPECT_EQ(beyond.unitTitle, QStringLiteral("Unit 6: Bank topic 6"));
  const UnitRevisionSheetModel between = load(QStringLiteral("prep2"), 4);
  EXPECT_EQ(between.unitNumber, 2);
  EXPECT_EQ(between.unitTitle, QStringLiteral("Unit 2: Bank topic 2"));
  const UnitRevisionSheetModel exact = load(QStringLiteral("prep2"), 6);
  EXPECT_EQ(exact.unitNumber, 6);
}

TEST_F(DataLoaderTest, WithNeitherSourceTheSheetStillLoads) {
  useBuiltIn(UnitList{});
  const UnitRevisionSheetModel sheet = load(QStringLiteral("sec3"), 3);
  EXPECT_EQ(sheet.gradeId, QStringLiteral("sec3"));
  EXPECT_EQ(sheet.unitNumber, 3);
  EXPECT_EQ(sheet.unitTitle, QStringLiteral("Unit 3"));
  EXPECT_TRUE(sheet.vocabRows.isEmpty());
  EXPECT_TRUE(sheet.grammarPoints.isEmpty());
  EXPECT_TRUE(sheet.drills.isEmpty());
  EXPECT_EQ(sheet.writingTips.size(), 2);
  EXPECT_EQ(sheet.layoutMode, RevisionSheetLayoutMode::compactCapsule);
  EXPECT_EQ(sheet.theme, RevisionSheetTheme::royalNavy);
  EXPECT_FALSE(sheet.includeWatermark);
  EXPECT_TRUE(sheet.includeAnswerKey);
  EXPECT_EQ(sheet.teacherSubtitle, QStringLiteral(u"مُعد ومُعلم اللغة الإنجليزية"));
}

TEST_F(DataLoaderTest, UnitListFromTheBankElseTheBuiltInUnitsElseSixUnits) {
  writePrep2Bank(bank({unit(2), unit(1)}));
  const auto fromBank = runTask(UnitRevisionDataLoader::listUnitsForGrade(QStringLiteral("prep2")));
  EXPECT_EQ(fromBank, (QList<RevisionUnitChoice>{{"Unit 2: Bank topic 2", 2}, {"Unit 1: Bank topic 1", 1}}));

  // Without a bank file the hub's stand-in units are the built-in ones, listed once.
  const auto builtIn = runTask(UnitRevisionDataLoader::listUnitsForGrade(QStringLiteral("primary4")));
  ASSERT_EQ(builtIn.size(), 6);
  EXPECT_EQ(builtIn[0], (RevisionUnitChoice{"Unit 1: Built-in p4", 1}));

  useBuiltIn(UnitList{});
  QuestionBankHubService::resetForTesting();
  const auto none = runTask(UnitRevisionDataLoader::listUnitsForGrade(QStringLiteral("sec1")));
  ASSERT_EQ(none.size(), 6);
  EXPECT_EQ(none[5], (RevisionUnitChoice{"Unit 6", 6}));
  EXPECT_EQ(UnitRevisionDataLoader::builtInUnitHeader(QStringLiteral(" marine life "), 4),
            QStringLiteral("Unit 4: marine life"));
  EXPECT_EQ(UnitRevisionDataLoader::builtInUnitHeader(QStringLiteral("UNIT 4: Marine"), 4),
            QStringLiteral("UNIT 4: Marine"));
}

}  // namespace
