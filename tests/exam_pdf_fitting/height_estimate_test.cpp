// The printed-height estimate, checked against heights worked out by hand from the sizes a
// block prints with.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "block_fixtures.h"
#include "exam_pdf/exam_page_fitter.h"

namespace {

struct EstimateCase {
  const char *name;
  ExamQuestionBlock block;
  double fontScale, lineDelta;
  bool isJunior;
  double expected;
};

ExamQuestionBlock withPassage(ExamQuestionBlock b, const QString &passage) {
  b.passageOrDialogueText = passage;
  return b;
}

ExamQuestionBlock withOffsetY(ExamQuestionBlock b, double offsetY) {
  b.offsetY = offsetY;
  return b;
}

ExamQuestionBlock withWordBank(ExamQuestionBlock b, const QStringList &words) {
  b.wordBank = words;
  return b;
}

TEST(HeightEstimate, MatchesHandWorkedHeights) {
  const ExamQuestionBlock titleOnly = block(1, "1. Choose", 0);
  const QList<EstimateCase> cases = {
      // Title 25 pt at least, 5 under its bar, 5 around the block, 2 % margin.
      {"title only", titleOnly, 1.0, 0, false, 35 * 1.02},
      {"junior card: no bar rule, a thicker frame", titleOnly, 1.0, 0, true, 39 * 1.02},
      {"larger scale lengthens the title line", titleOnly, 1.5, 0, false, (1.5 * 17.2 + 7 + 5 + 5) * 1.02},
      {"a downward nudge adds its height", withOffsetY(titleOnly, 10), 1.0, 0, false, 45 * 1.02},
      {"an upward nudge adds nothing", withOffsetY(titleOnly, -10), 1.0, 0, false, 35 * 1.02},
      // Items: 3 + prompt 17.7 + options 2 + one row 17.5 + 3.
      {"four short options in one row", mcqBlock(2, 1), 1.0, 0, false, (30 + 43.2 + 5) * 1.02},
      {"an option over 26 characters takes two rows",
       block(2, "2. Choose:", 1, {item("He is ....", {"a) a very long option text here", "b) x", "c) y", "d) z"})}),
       1.0, 0, false, (30 + 3 + 17.7 + 2 + 2 * 17.5 + 2.5 + 3 + 5) * 1.02},
      {"Arabic options one per line",
       block(2, "2. Choose:", 1, {item("Choose ....", {QStringLiteral(u"a) ولد"), QStringLiteral(u"b) بنت")})}), 1.0, 0,
       false, (30 + 3 + 17.7 + 2 + 2 * 19.5 + 3 + 5) * 1.02},
      // A true/false row is at least 21 pt high.
      {"true/false title makes answer-box rows",
       block(1, "1. Listen and write (T) True or (F) False:", 2, {item("The boy is tall.")}), 1.0, 0, false,
       (30 + 3 + 21 + 3 + 5) * 1.02},
      {"rewrite note: hint and answer line",
       block(5, "5. Rewrite the sentences:", 1, {item("Rewrite: She is tall. (Use: taller)")}), 1.0, 0, false,
       (30 + 3 + 17.7 + 15.5 + 3 + 5) * 1.02},
      // Two short lines of 16 + 2.4 pt and 14 pt of frame.
      {"short passage", withPassage(block(4, "4. Read the following text:", 0), "Ali lives in Cairo.\n\nHe likes it."),
       1.0, 0, false, (30 + 2 * 18.4 + 14 + 5) * 1.02},
      {"dialogue lines", withPassage(block(6, "6. Complete the following dialogue:", 4), "Ali: Hello!\nSara: Hi."), 1.0,
       0, false, (30 + 5 + 2 * (16.4 + 2.5) + 5) * 1.02},
      {"word bank and its text",
       withPassage(withWordBank(block(3, "3. Complete with words from the box:", 2), {"cat", "dog", "sun"}),
                   "The (1) ... is hot."),
       1.0, 0, false, (30 + 17.2 + 14 + 19.2 + 10 + 5) * 1.02},
      // Topic box 18 + 12, six ruled lines of 22 + 2.
      {"writing lines", writingBlock(7, 6), 1.0, 0, false, (30 + 4 + 30 + 6 * 24 + 5) * 1.02},
      {"line delta widens each writing line", writingBlock(7, 6), 1.0, 2, false, (30 + 4 + 30 + 6 * 29 + 5) * 1.02},
  };
  for (const EstimateCase &c : cases) {
    EXPECT_NEAR(ExamPageFitter::estimateQuestionHeight(c.block, c.fontScale, c.lineDelta, c.isJunior), c.expected, 1e-6)
        << c.name;
  }
}

TEST(HeightEstimate, ArabicTestCoversTheFiveScriptBlocks) {
  const auto arabic = [](const QString &t) { return ExamPageFitter::_arabicRegex().match(t).hasMatch(); };
  EXPECT_TRUE(arabic(QStringLiteral(u"ولد")));
  EXPECT_TRUE(arabic(QString(QChar(0xFEFF))));
  EXPECT_TRUE(arabic(QString(QChar(0x08A0))));
  EXPECT_FALSE(arabic(QStringLiteral("Boy, 12 (go).")));
  EXPECT_FALSE(arabic(QString()));
}

}  // namespace
