/*
 * Runs the exam blocks of the preparatory bank through a validator that returns a list of
 * problems, then calls the bank's getters directly. The first test expects no problems in the
 * bank's own blocks; the second damages copies, one break at a time, and expects at least one
 * problem for each. The others compare addresses where a getter returns a reference and values
 * where it returns a new list.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "exam_blocks_validator.h"
#include "preparatory_banks/prep_dialogue_bank.h"

using Bank = PrepStageDialogueAndStoryBank;

namespace {

int blankCount(const Json &dialogue) {
  // Matches one bracketed digit, a space and a single dot, so "(2) ......" counts once however
  // long its dots run. A number without dots after it is not counted, nor is a two-digit one such
  // as (10).
  return int(json::string(dialogue, "text").count(QRegularExpression(QStringLiteral("\\(\\d\\) \\."))));
}

}  // namespace

TEST(PrepExamBlocks, ContentHasTheFormsTheExamsRelyOn) {
  const QStringList problems = examBlockProblems(ExamBlocks::fromBank());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST(PrepExamBlocks, ValidatorCatchesABrokenCopy) {
  const ExamBlocks good = ExamBlocks::fromBank();
  // List indexes start at 0 and units at 1: brackets[2][1][0] is unit 3, second model, first item.
  // A replace that finds no match leaves the copy valid, and its EXPECT_FALSE then fails.
  const std::vector<std::pair<const char *, std::function<void(ExamBlocks &)>>> breaks = {
      {"dialogue blank one dot short",
       [](ExamBlocks &b) {
         Json &d = b.dialogues["prep1"][0][0];
         d["text"] = json::toStd(json::string(d, "text").replace(QString(100, u'.'), QString(99, u'.')));
       }},
      {"dialogue on another topic",
       [](ExamBlocks &b) { b.dialogues["prep3"][3][0]["title"] = "Samy and Reem are discussing an offline weekend."; }},
      {"missing answer", [](ExamBlocks &b) { b.dialogues["prep2"][3][1]["answers"].erase(0); }},
      {"speakers not alternating",
       [](ExamBlocks &b) {
         Json &d = b.dialogues["prep3"][2][0];
         QStringList lines = json::string(d, "text").split(u'\n');
         // Lines a, b, c, d become b, a, c, d and then b, c, a, d. Speakers X, Y, X, Y so turn
         // into Y, X, X, Y, with no line lost.
         lines.swapItemsAt(0, 1);
         lines.swapItemsAt(1, 2);
         d["text"] = json::toStd(lines.join(u'\n'));
       }},
      {"story MCQ right option moved", [](ExamBlocks &b) { b.stories[3][0]["mcqs"][0]["correct"] = 2; }},
      {"story title changed",
       [](ExamBlocks &b) { b.stories[5][1]["title"] = "3. The story: The School Garden Project"; }},
      {"repeated bracket sentence", [](ExamBlocks &b) { b.brackets[2][1][0]["raw"] = b.brackets[2][0][0]["raw"]; }},
      {"wrong rewrite cue",
       [](ExamBlocks &b) {
         Json &r = b.rewrites[0][0][1];
         r["raw"] =
             json::toStd(json::string(r, "raw").replace(QStringLiteral("( mustn't )"), QStringLiteral("( must )")));
       }},
      {"model with two items", [](ExamBlocks &b) { b.rewrites[4][1].removeLast(); }},
  };
  for (const auto &[what, breakIt] : breaks) {
    // A fresh copy keeps breaks from adding up. The first test supplies the baseline: unbroken
    // blocks give no problems.
    ExamBlocks copy = good;
    breakIt(copy);
    EXPECT_FALSE(examBlockProblems(copy).isEmpty()) << what;
  }
}

TEST(PrepExamBlocks, DialoguesFallBackToUnitOneOrPrep1) {
  struct Case {
    const char *grade;
    int unit;
    const char *expectGrade;
    int expectUnit;
  };
  // A unit out of range falls back to unit 1 of the same grade, but an unknown grade drops the
  // unit too: m1 with unit 3 gives prep1 unit 1. Grades match exactly, including case and spaces.
  const Case cases[] = {{"prep2", 7, "prep2", 1}, {"prep3", 0, "prep3", 1}, {"prep1", -3, "prep1", 1},
                        {"prep3", 4, "prep3", 4}, {"m1", 3, "prep1", 1},    {"PREP2", 2, "prep1", 1},
                        {"", 5, "prep1", 1},      {" prep3", 1, "prep1", 1}};
  for (const Case &c : cases) {
    const QList<Json> &got = Bank::getDialogues(QString::fromLatin1(c.grade), c.unit);
    EXPECT_EQ(&got, &Bank::getDialogues(QString::fromLatin1(c.expectGrade), c.expectUnit)) << c.grade << " " << c.unit;
  }
  const QList<Json> &prep3 = Bank::getDialogues(QStringLiteral("prep3"), 1);
  ASSERT_EQ(prep3.size(), 4);
  for (const Json &d : prep3) {
    EXPECT_EQ(blankCount(d), 4);
    EXPECT_EQ(d["answers"].size(), 4u);
  }
  const QList<Json> &prep1 = Bank::getDialogues(QStringLiteral("prep1"), 1);
  ASSERT_EQ(prep1.size(), 2);
  for (const Json &d : prep1) {
    EXPECT_EQ(blankCount(d), 3);
    EXPECT_EQ(d["answers"].size(), 3u);
  }
}

TEST(PrepExamBlocks, StoryIndexIsClampedAndUnitFallsBack) {
  struct Case {
    int unit, index, expectUnit, expectIndex;
  };
  // The unit is settled before the index is clamped: (9, 1) reads unit 1 at index 1. Index 2 stays
  // 2 in unit 1 but becomes 1 in unit 2, which has fewer blocks.
  const Case cases[] = {{1, 2, 1, 2}, {2, 2, 2, 1}, {2, 3, 2, 1}, {4, -1, 4, 0},
                        {9, 1, 1, 1}, {1, 5, 1, 2}, {0, 0, 1, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(&Bank::getPrep3Story(c.unit, c.index), &Bank::getPrep3Story(c.expectUnit, c.expectIndex))
        << c.unit << " " << c.index;
  }
  // Without these two checks, a getter that returned one block for all arguments would pass the
  // table above.
  EXPECT_NE(&Bank::getPrep3Story(1, 0), &Bank::getPrep3Story(1, 1));
  EXPECT_NE(&Bank::getPrep3Story(1, 2), &Bank::getPrep3Story(2, 0));
}

TEST(PrepExamBlocks, BracketAndRewriteModelsAreFreshCopies) {
  const QList<Json> first = Bank::getPrep3Brackets(3, 3);
  ASSERT_EQ(first.size(), 3);
  EXPECT_EQ(first, Bank::getPrep3Brackets(3, 1));
  EXPECT_NE(first, Bank::getPrep3Brackets(3, 0));
  EXPECT_EQ(Bank::getPrep3Brackets(3, -2), Bank::getPrep3Brackets(3, 0));

  QList<Json> changed = Bank::getPrep3Brackets(3, 1);
  changed[0]["raw"] = "changed";
  changed.removeLast();
  EXPECT_EQ(Bank::getPrep3Brackets(3, 1), first);
  // mid(3) skips the three items of model 0, leaving model 1.
  EXPECT_EQ(Bank::getAllPrep3Brackets(3).mid(3), first);

  EXPECT_EQ(Bank::getPrep3Rewrite(0, 0), Bank::getPrep3Rewrite(1, 0));
  EXPECT_EQ(Bank::getPrep3Rewrite(12, 1), Bank::getPrep3Rewrite(1, 1));
  for (const Json &item : Bank::getPrep3Rewrite(2, 0)) EXPECT_EQ(item.size(), 2u);
}

TEST(PrepExamBlocks, UnionsHoldBothModelsInOrder) {
  for (int unit = 1; unit <= 6; ++unit) {
    EXPECT_EQ(Bank::getAllPrep3Brackets(unit), Bank::getPrep3Brackets(unit, 0) + Bank::getPrep3Brackets(unit, 1))
        << unit;
    EXPECT_EQ(Bank::getAllPrep3Rewrite(unit), Bank::getPrep3Rewrite(unit, 0) + Bank::getPrep3Rewrite(unit, 1)) << unit;
  }
  EXPECT_EQ(Bank::getAllPrep3Rewrite(-1), Bank::getAllPrep3Rewrite(1));
}
