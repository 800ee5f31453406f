#include <gtest/gtest.h>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"
#include "fixture_units.h"

using exam_items::prepareMcq;

namespace {

TEST(SectionSwaps, SwapMcqTakesTheFirstUnusedPoolItem) {
  EditableExamState s = fixtureState(QStringLiteral("p4"), PoolSizes{.mcqs = 6});
  s.selectedMcqs = {prepareMcq(s.unit.mcqs.at(0), 0), prepareMcq(s.unit.mcqs.at(1), 1),
                    prepareMcq(s.unit.mcqs.at(2), 2)};
  const char *expected[] = {"Q3", "Q1", "Q3"};
  for (const char *q : expected) {
    s.swapMcq(1);
    EXPECT_EQ(json::asText(s.selectedMcqs.at(1).at("q")), QString::fromUtf8(q));
  }
  EXPECT_EQ(s.selectedMcqs.at(1), prepareMcq(s.unit.mcqs.at(3), 2));

  const QList<Json> before = s.selectedMcqs;
  s.swapMcq(3);
  s.swapMcq(-1);
  EXPECT_EQ(s.selectedMcqs, before);
}

TEST(SectionSwaps, WithEveryPoolItemInUseTheSwapTakesTheNextOne) {
  // A pool of one: the slot keeps its item, prepared with seed slot + 1.
  EditableExamState single = fixtureState(QStringLiteral("p4"), PoolSizes{.mcqs = 1});
  single.swapMcq(0);
  EXPECT_EQ(single.selectedMcqs, (QList<Json>{prepareMcq(single.unit.mcqs.at(0), 1)}));

  // Every pool item is on the paper and the slot's own text was edited: pool item 0, which
  // another slot shows too.
  EditableExamState full = fixtureState(QStringLiteral("p4"), PoolSizes{.mcqs = 3});
  full.selectedMcqs << prepareMcq(Json{{"q", "edited"}}, 3);
  full.swapMcq(3);
  EXPECT_EQ(full.selectedMcqs.at(3), prepareMcq(full.unit.mcqs.at(0), 4));

  // The slot's own item is in the pool: the item after it, although another slot shows it.
  EditableExamState brackets = fixtureState(QStringLiteral("p4"), PoolSizes{.brackets = 2});
  ASSERT_EQ(brackets.selectedBracketItems.size(), 2);
  const QStringList pool = valuesOf(brackets.unit.brackets, "raw");
  const QString own = valuesOf(brackets.selectedBracketItems, "raw").at(0);
  brackets.swapBracket(0);
  const QStringList after = valuesOf(brackets.selectedBracketItems, "raw");
  EXPECT_EQ(after.at(0), pool.at((pool.indexOf(own) + 1) % pool.size()));
  EXPECT_EQ(after.at(0), after.at(1));
}

TEST(SectionSwaps, BankPicksUseTheSlotAsSeedAndIgnoreBadIndexes) {
  EditableExamState s = fixtureState(QStringLiteral("p4"));
  s.selectMcqFromBank(2, 7);
  EXPECT_EQ(s.selectedMcqs.at(2), prepareMcq(s.unit.mcqs.at(7), 2));
  const EditableExamState before = s;
  s.selectMcqFromBank(2, 8);
  s.selectMcqFromBank(6, 0);
  s.selectPunctuationFromBank(-1, 0);
  s.selectBracketFromBank(0, 99);
  EXPECT_TRUE(s == before);

  s.selectPunctuationFromBank(1, 5);
  EXPECT_EQ(s.selectedPunctuationItems.at(1), exam_items::preparePunctuation(s.unit.punctuation.at(5)));
  // Rewrite and bracket questions show one list here.
  s.selectBracketFromBank(0, 5);
  EXPECT_EQ(s.selectedRewriteItems().at(0), s.unit.brackets.at(5));

  EditableExamState prep3 = fixtureState(QStringLiteral("prep3"));
  prep3.selectBracketFromBank(0, 4);
  EXPECT_EQ(prep3.selectedBracketItems.at(0).at("raw"), "br u1 m1 1 (word).");
  prep3.swapRewrite(0);
  EXPECT_EQ(prep3.selectedRewriteItems().at(0).at("raw"), "rw u1 m1 0 (word).");
}

TEST(SectionSwaps, TranslationSwapKeepsTheSlotsDirection) {
  EditableExamState s = fixtureState(QStringLiteral("sec1"), PoolSizes{.translations = 6});
  s.swapTranslation(2);
  EXPECT_EQ(s.selectedTranslations.at(2), (Json{{"direction", "ar_to_en"}, {"text", "T5"}, {"ans", "x"}}));

  // A pool without a sentence of the slot's direction has nothing to put there: the English
  // sentence stamped "ar_to_en" would print under "Translate into English".
  s.unit.translationPool = {Json{{"direction", "en_to_ar"}, {"text", "E"}, {"ans", "y"}}};
  const Json arabic = s.selectedTranslations.at(3);
  s.swapTranslation(3);
  s.swapEntireQuestionSection(3);  // the translation section re-rolls every slot
  EXPECT_EQ(s.selectedTranslations.at(3), arabic);
  EXPECT_EQ(s.selectedTranslations.at(0).at("text"), "E");
  const ExamDocumentContent paper = s.toExamDocumentContent();
  QStringList intoEnglish;
  for (const ExamQuestionBlock &block : paper.allQuestions())
    if (block.number == 4)
      for (const ExamSubItem &item : block.items.mid(2)) intoEnglish << item.text;
  EXPECT_EQ(intoEnglish, (QStringList{QStringLiteral("1. T5"), QStringLiteral("2. T3")}));
}

TEST(SectionSwaps, NextChoicesWrapAroundTheirPools) {
  EditableExamState s = fixtureState(QStringLiteral("prep3"), PoolSizes{.boxFill = 3});
  s.swapBoxFill();
  s.swapBoxFill();
  EXPECT_EQ(s.selectedBoxFillIndex, 2);
  s.swapBoxFill();
  EXPECT_EQ(s.selectedBoxFillIndex, 0);
  s.swapDialogue();
  EXPECT_EQ(s.selectedDialogue.at("title"), "prep3 u1 d1");
  s.selectPrep3Story(3);
  s.swapPrep3Story();
  EXPECT_EQ(s.selectedStoryIndex, 0);
  EXPECT_EQ(s.selectedStory.at("title"), "Story u1 b0");

  EditableExamState::Options noBlocks;
  noBlocks.prepBlocks = std::make_shared<NoPrepExamBlocks>();
  EditableExamState empty(QStringLiteral("T"),
                          fixtureUnit(QStringLiteral("p4"), 1, PoolSizes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), noBlocks);
  const EditableExamState before = empty;
  empty.swapListening();
  empty.swapComprehension();
  empty.swapMcq(0);
  empty.randomizeAllQuestions();
  EXPECT_TRUE(empty == before);
}

TEST(SectionSwaps, WholeQuestionRerollFollowsTheGradesNumbering) {
  EditableExamState sec3 = fixtureState(QStringLiteral("sec3"), PoolSizes{.mcqs = 30});
  const EditableExamState before = sec3;
  sec3.swapEntireQuestionSection(8);
  sec3.swapEntireQuestionSection(0);
  EXPECT_TRUE(sec3 == before);
  sec3.swapEntireQuestionSection(2);
  EXPECT_EQ(sec3.selectedComprehensionIndex, 1);
  sec3.swapEntireQuestionSection(3);
  // Each slot takes the first item no slot shows at that moment, so the second slot gets the
  // item the first one just gave up.
  EXPECT_EQ(valuesOf(sec3.selectedMcqs, "q").mid(0, 2), (QStringList{"Q24", "Q0"}));

  EditableExamState p5 = fixtureState(QStringLiteral("p5"), PoolSizes{.reorder = 4});
  p5.swapEntireQuestionSection(6);
  EXPECT_EQ(valuesOf(p5.selectedReorderItems, "raw"), (QStringList{"R2 (word).", "R0 (word)."}));
  p5.swapEntireQuestionSection(8);
  EXPECT_EQ(p5.selectedParagraphIndex, 1);
}

TEST(SectionSwaps, RandomizingIsRepeatableAndKeepsItemsDistinct) {
  for (const char *grade : {"p4", "p6", "prep1", "prep3", "sec2_bac", "sec3"}) {
    EditableExamState a =
        fixtureState(QString::fromUtf8(grade), PoolSizes{.mcqs = 30, .reorder = 4, .mrqs = 5, .translations = 6});
    EditableExamState b = a;
    a.randomizeAllQuestions();
    b.randomizeAllQuestions();
    EXPECT_TRUE(a == b) << grade;
    QStringList qs = valuesOf(a.selectedMcqs, "q");
    const qsizetype count = qs.size();
    qs.removeDuplicates();
    EXPECT_EQ(qs.size(), count) << grade;
  }
}

TEST(SectionSwaps, SetBookOfEachGrade) {
  const std::pair<const char *, const char *> books[] = {
      {"sec1", "The Old Man and the Sea"},    {"sec2_gen", "Around the World in 80 Days"},
      {"sec2_bac", "The Lost World"},         {"sec3", "The Count of Monte Cristo"},
      {"prep3", "The School Garden Project"}, {"p4", ""}};
  for (const auto &[grade, book] : books)
    EXPECT_EQ(fixtureState(QString::fromUtf8(grade)).assignedStoryName(), QString::fromUtf8(book)) << grade;

  EditableExamState prep1 = fixtureState(QStringLiteral("prep1"), PoolSizes(), 5);
  EXPECT_EQ(prep1.assignedStoryName(), QStringLiteral("The Dream Team"));
  prep1.question(5).title = QStringLiteral("5. Story:");
  EXPECT_EQ(prep1.assignedStoryName(), QStringLiteral("The Dream Team"));
  prep1.question(5).title = QStringLiteral("5. Story (The Magic Classroom):");
  EXPECT_EQ(prep1.assignedStoryName(), QStringLiteral("The Magic Classroom"));
}

TEST(SectionSwaps, SwitchingTheStoryGathersItsQuestionsFromTheGrade) {
  EditableExamState::Options o;
  o.unitsForGrade = [](const QString &grade) {
    QList<ModernUnitData> units;
    for (int n = 1; n <= 2; ++n) {
      ModernUnitData u = fixtureUnit(grade, n);
      u.punctuation.clear();
      for (int i = 0; i < 3; ++i) u.punctuation << fixtureRaw(QStringLiteral("The Little Inventor u%1 q").arg(n), i);
      u.punctuation << fixtureRaw(QStringLiteral("Other story "), n);
      units << u;
    }
    return units;
  };
  EditableExamState prep2(QStringLiteral("T"), fixtureUnit(QStringLiteral("prep2"), 2), o);
  const QList<Json> before = prep2.selectedPunctuationItems;
  prep2.switchAssignedStory(QStringLiteral("Nobody's Story"));
  EXPECT_EQ(prep2.question(5).title, QStringLiteral("5. Story (Nobody's Story):"));
  EXPECT_EQ(prep2.selectedPunctuationItems, before);

  prep2.switchAssignedStory(QStringLiteral("The Little Inventor"));
  EXPECT_EQ(prep2.assignedStoryName(), QStringLiteral("The Little Inventor"));
  // Unit 2 starts at the fourth gathered question.
  EXPECT_EQ(valuesOf(prep2.selectedPunctuationItems, "raw"),
            (QStringList{"The Little Inventor u2 q0 (word).", "The Little Inventor u2 q1 (word).",
                         "The Little Inventor u2 q2 (word)."}));

  EditableExamState p4 = fixtureState(QStringLiteral("p4"));
  const QString title = p4.question(5).title;
  p4.switchAssignedStory(QStringLiteral("The Little Inventor"));
  EXPECT_EQ(p4.question(5).title, title);
}

}  // namespace
