// The printed-height estimate, checked against heights worked out by hand from the sizes a
// block prints with.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "block_fixtures.h"
#include "exam_pdf/exam_page_fitter.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "render_support.h"
#include "support/coro.h"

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
      {"an option over 21 characters takes two rows, as it is drawn",
       block(2, "2. Choose:", 1, {item("He is ....", {"a) option of 22 chars a", "b) x", "c) y", "d) z"})}), 1.0, 0,
       false, (30 + 3 + 17.7 + 2 + 2 * 17.5 + 2.5 + 3 + 5) * 1.02},
      {"options over 78 characters together take two rows",
       block(2, "2. Choose:", 1,
             {item("He is ....",
                   {"a) twenty characters", "b) twenty characters", "c) twenty characters", "d) twenty characters"})}),
       1.0, 0, false, (30 + 3 + 17.7 + 2 + 2 * 17.5 + 2.5 + 3 + 5) * 1.02},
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

QStringList ofLength(qsizetype length) {
  const QString body = QStringLiteral("a wonderful holiday at the seaside in the summer").left(length - 3);
  return lettered({body, "goes", "went", "gone"});
}

ExamQuestionBlock choices(const QList<QStringList> &optionsOfItems) {
  QList<ExamSubItem> items;
  for (const QStringList &options : optionsOfItems) items.append(item("He ....... to school every day.", options));
  return block(2, "2. Choose the correct answer:", int(items.size()), items);
}

// The same block with every item's options short enough for one row.
ExamQuestionBlock withShortOptions(ExamQuestionBlock b) {
  for (ExamSubItem &i : b.items) i.options = lettered({"go", "goes", "went", "gone"});
  return b;
}

// The estimate plans pages from text lengths alone, so the drawing and the estimate must agree
// on how many rows an item's options take: whatever the options add to the drawn block, the
// estimate adds too (within the small difference of one text line between the estimate's
// sizes and the drawn fonts, which the column's scale-down absorbs).
TEST(HeightEstimate, OptionRowsAddAsMuchToTheEstimateAsToTheDrawing) {
  runTask(ExamPdfFonts::ensureFontsLoaded());
  struct Case {
    const char *name;
    ExamQuestionBlock block;
  };
  const QString twenty = QStringLiteral("twenty characters");
  const QList<Case> cases = {
      {"options of 18 characters", choices({ofLength(18), ofLength(18)})},
      {"options of 21 characters", choices({ofLength(21), ofLength(21)})},
      {"options of 22 characters", choices({ofLength(22), ofLength(22)})},
      {"options of 24 characters", choices({ofLength(24), ofLength(24)})},
      {"options of 26 characters", choices({ofLength(26), ofLength(26)})},
      {"options of 27 characters", choices({ofLength(27), ofLength(27)})},
      {"options of 48 characters", choices({ofLength(48)})},
      {"options of 49 characters", choices({ofLength(49)})},
      {"short options over 78 in all", choices({lettered({twenty, twenty, twenty, twenty})})},
      {"Arabic options", choices({{QStringLiteral(u"a) ولد"), QStringLiteral(u"b) بنت"), "c) cat", "d) dog"}})},
      // Two long items of four make the section print all four two per row.
      {"a section forced into rows of two", choices({ofLength(23), lettered({"go", "goes", "went", "gone"}),
                                                     ofLength(23), lettered({"go", "goes", "went", "gone"})})},
  };
  for (const double scale : {0.9, 1.0, 1.15}) {
    for (const TemplateLook &look : {modernClean(), juniorCreative()}) {
      for (const Case &c : cases) {
        const ExamQuestionBlock baseline = withShortOptions(c.block);
        const auto drawn = [&](const ExamQuestionBlock &b) { return drawBlock(b, look, scale)->measure(740).height(); };
        const auto estimated = [&](const ExamQuestionBlock &b) {
          return ExamPageFitter::estimateQuestionHeight(b, scale, 0, look.juniorCard);
        };
        const double drawnGrowth = drawn(c.block) - drawn(baseline);
        const double estimatedGrowth = estimated(c.block) - estimated(baseline);
        EXPECT_GE(estimatedGrowth, 0.85 * drawnGrowth - 1)
            << c.name << " at scale " << scale << (look.juniorCard ? " (junior card)" : "") << ": drawn " << drawnGrowth
            << " pt more, estimated " << estimatedGrowth;
      }
    }
  }
}

TEST(HeightEstimate, ArabicTestCoversTheFiveScriptBlocks) {
  const auto arabic = [](const QString &t) { return ExamPageFitter::arabicRegex().match(t).hasMatch(); };
  EXPECT_TRUE(arabic(QStringLiteral(u"ولد")));
  EXPECT_TRUE(arabic(QString(QChar(0xFEFF))));
  EXPECT_TRUE(arabic(QString(QChar(0x08A0))));
  EXPECT_FALSE(arabic(QStringLiteral("Boy, 12 (go).")));
  EXPECT_FALSE(arabic(QString()));
}

}  // namespace
