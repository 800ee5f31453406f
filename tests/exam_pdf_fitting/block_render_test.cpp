// Question blocks drawn onto an exam page and read back: what is printed, in which order
// and where.
#include <gtest/gtest.h>

#include <algorithm>

#include "render_support.h"

namespace {

// Glyph boxes of one line differ by a few points (ascenders); lines lie 15 pt or more apart.
int distinctRows(QList<qreal> tops) {
  std::sort(tops.begin(), tops.end());
  int rows = tops.isEmpty() ? 0 : 1;
  for (qsizetype i = 1; i < tops.size(); ++i)
    if (tops[i] - tops[i - 1] > 6) ++rows;
  return rows;
}

TEST(BlockRender, TitleBarBadgeAndMarksPill) {
  const RenderedPage page = renderBlocks({block(2, "2. Choose the correct answer:", 6, {item("It is hot.")}),
                                          block(3, "3) Read:", 0, {item("It is cold.")})},
                                         modernClean(), "title_bars");
  ASSERT_TRUE(page.pdf->ok);
  EXPECT_TRUE(page.text.contains("Choose the correct answer:"));
  EXPECT_FALSE(page.text.contains("2. Choose")) << "the title's own number is dropped";
  EXPECT_TRUE(page.text.contains("[ 6 Marks ]"));
  EXPECT_EQ(page.text.count("Marks"), 1) << "no pill for 0 marks";
  EXPECT_LT(page.find("Choose").left(), page.find("[ 6 Marks ]").left()) << "pill at the far end";
  EXPECT_FALSE(page.find("Read:").isEmpty());
}

TEST(BlockRender, OptionRowsByLength) {
  struct Case {
    const char *name;
    QStringList bodies;
    int rows;
  };
  const QList<Case> cases = {
      {"four short options share a row", {"go", "goes", "went", "gone"}, 1},
      {"a 22-character option gives rows of two", {"alpha", "bravo", "charlie", "option of 22 chars abc"}, 2},
      {"a 49-character option gives one per line",
       {"alpha", "bravo", "charlie", "an option that is exactly forty-nine chars long.."},
       3},
      {"an Arabic option gives one per line", {"alpha", "bravo", "charlie", QStringLiteral(u"ولد")}, 3},
  };
  for (const Case &c : cases) {
    const RenderedPage page =
        renderBlocks({block(1, "1. Choose:", 2, {item("He ....... every day.", lettered(c.bodies))})}, modernClean(),
                     QStringLiteral("options_%1").arg(c.rows));
    // The first three options: one row, two rows (a b / c) or a list of three lines.
    const QList<qreal> tops = page.topsOf(c.bodies.mid(0, 3));
    EXPECT_EQ(distinctRows(tops), c.rows) << c.name;
  }
}

TEST(BlockRender, SectionOfLongChoicesLinesUpTwoPerRow) {
  const auto section = [](int longOnes) {
    QList<ExamSubItem> items;
    for (int i = 0; i < 4; ++i) {
      const QString tag = QString::number(i);
      const QString last = i < longOnes ? QStringLiteral("long option number %1 ab").arg(i) : "d" + tag;
      items.append(item("Pick " + tag + " ....", lettered({"a" + tag, "b" + tag, "c" + tag, last})));
    }
    return block(2, "2. Choose:", 4, items);
  };
  struct Case {
    int longOnes;
    QList<int> rowsPerItem;
  };
  for (const Case &c : {Case{2, {2, 2, 2, 2}}, Case{1, {2, 1, 1, 1}}}) {
    const RenderedPage page = renderBlocks({section(c.longOnes)}, modernClean(), "section_rows");
    for (int i = 0; i < 4; ++i) {
      const QString tag = QString::number(i);
      const QList<qreal> tops = page.topsOf({"a" + tag, "b" + tag, "c" + tag});
      EXPECT_EQ(distinctRows(tops), c.rowsPerItem[i]) << c.longOnes << " long, item " << i;
    }
  }
}

TEST(BlockRender, PromptsAreTidiedBeforePrinting) {
  struct Case {
    ExamSubItem item;
    QString printed, absent;
  };
  const QList<Case> cases = {
      {item("He (play) football yesterday."), "He .................. ( play ) football yesterday.", "(play)"},
      {item("He (play) ..... football."), "He (play) ..... football.", "( play )"},
      {item("Which (one) is right?"), "Which (one) is right?", "( one )"},
      {item("Q3: Where is he?"), "Where is he?", "Q3"},
      {lineItem("2) Rewrite: She is tall. (Use: taller)"), "Rewrite: She is tall.", "2)"},
  };
  for (const Case &c : cases) {
    const RenderedPage page = renderBlocks({block(5, "5. Do as shown:", 2, {c.item})}, modernClean(), "prompts");
    EXPECT_TRUE(page.text.contains(c.printed)) << c.printed.toStdString() << " in " << page.text.toStdString();
    EXPECT_FALSE(page.text.contains(c.absent)) << c.absent.toStdString() << " in " << page.text.toStdString();
  }
}

TEST(BlockRender, RewriteNoteMovesToTheRowEndOverAnAnswerLine) {
  for (const ExamSubItem &rewrite :
       {item("Rewrite: She is tall. (Use: taller)"), lineItem("Rewrite: She is tall. (Use: taller)")}) {
    const RenderedPage page = renderBlocks({block(5, "5. Rewrite:", 2, {rewrite})}, modernClean(), "rewrite");
    const QRectF hint = page.find("( Use: taller )");
    const QRectF prompt = page.find("She is tall.");
    ASSERT_FALSE(hint.isEmpty());
    EXPECT_GT(hint.left(), 600) << "at the row's end";
    EXPECT_NEAR(hint.top(), prompt.top(), 4);
    EXPECT_GT(page.find("Ans:").top(), prompt.bottom() - 1) << "answer line under the prompt";
  }
}

TEST(BlockRender, TrueFalseItemsPrintOnlyTheirStatement) {
  // Options of an item that prints as true/false are never shown.
  const ExamSubItem statement = item("The sun is hot.", lettered({"yes", "no"}));
  const RenderedPage byTitle =
      renderBlocks({block(1, "1. Listen and write (T) True or (F) False:", 2, {statement})}, modernClean(), "tf_title");
  EXPECT_TRUE(byTitle.text.contains("The sun is hot."));
  EXPECT_FALSE(byTitle.text.contains("yes"));

  ExamSubItem flagged = trueFalseItem("Ali is tall.");
  const RenderedPage byFlag =
      renderBlocks({block(1, "1. True or False:", 2, {flagged, statement})}, modernClean(), "tf_flags");
  EXPECT_TRUE(byFlag.text.contains("yes")) << "once an item is flagged, unflagged items are ordinary";
}

TEST(BlockRender, ArabicItemsRunRightToLeft) {
  const QString prompt = QStringLiteral(u"اكتب الكلمة الصحيحة");
  const QString option = QStringLiteral(u"a) كتاب جديد");
  const RenderedPage page = renderBlocks({block(1, "1. Translate:", 2, {item(prompt, {option, "b) a new book"})})},
                                         modernClean(), "arabic_item");
  ASSERT_TRUE(page.pdf->ok);
  const QRectF number = page.find("1.");
  EXPECT_LT(number.left(), 120) << "the number stays at the left";
  // The Arabic prompt and its option end at the right edge of the block.
  const QRectF labelRow = page.find("a -");
  ASSERT_FALSE(labelRow.isEmpty()) << page.text.toStdString();
  EXPECT_GT(labelRow.right(), 760);
  const QRectF latin = page.find("a new book");
  ASSERT_FALSE(latin.isEmpty());
  EXPECT_LT(latin.left(), 200) << "a Latin option of the same item stays left";
}

TEST(BlockRender, TwoLinePromptNumbersOnlyItsFirstLine) {
  const RenderedPage page =
      renderBlocks({block(3, "3. Answer:", 2, {item("Where is Ali?\nWhat is he doing?")})}, modernClean(), "two_lines");
  EXPECT_EQ(page.text.count("1."), 1);
  EXPECT_GT(page.find("What is he doing?").top(), page.find("Where is Ali?").bottom() - 1);
  EXPECT_NEAR(page.find("What is he doing?").left(), page.find("Where is Ali?").left(), 30);
}

TEST(BlockRender, PassageStylesAndDialogueLines) {
  QString shortText = "Hello";
  while (shortText.size() < 450) shortText += " word";
  ASSERT_EQ(shortText.size(), 450);
  const QString longText = shortText + "s";
  ExamQuestionBlock passage = block(4, "4. Read the following text:", 0);
  passage.passageOrDialogueText = shortText;
  ExamQuestionBlock longPassage = passage;
  longPassage.passageOrDialogueText = longText;
  const qreal shortHeight = renderBlocks({passage}, modernClean(), "passage_short").find("Hello").height();
  const qreal longHeight = renderBlocks({longPassage}, modernClean(), "passage_long").find("Hello").height();
  EXPECT_LT(longHeight, shortHeight * 0.95) << "over 450 characters prints smaller";

  ExamQuestionBlock dialogue = block(6, "6. Complete the following Dialogue:", 4);
  dialogue.passageOrDialogueText = "Ali: Hello, Sara!\n\n   \nSara: Hi, Ali.";
  const RenderedPage page = renderBlocks({dialogue}, modernClean(), "dialogue");
  EXPECT_GT(page.find("Sara: Hi").top(), page.find("Ali: Hello").bottom() - 1);
  EXPECT_LT(page.find("Sara: Hi").top() - page.find("Ali: Hello").top(), 30) << "blank lines are dropped";
}

TEST(BlockRender, OffsetsMoveOnlyTheDrawing) {
  ExamQuestionBlock moved = block(1, "1. Moved title:", 2);
  moved.offsetY = 8;
  moved.offsetX = 5;
  const RenderedPage plain =
      renderBlocks({block(1, "1. Moved title:", 2), block(2, "2. Next:", 1)}, modernClean(), "offset_none");
  const RenderedPage shifted = renderBlocks({moved, block(2, "2. Next:", 1)}, modernClean(), "offset_8");
  EXPECT_NEAR(shifted.find("Moved title").top() - plain.find("Moved title").top(), 8, 0.5);
  EXPECT_NEAR(shifted.find("Moved title").left() - plain.find("Moved title").left(), 5, 0.5);
  EXPECT_NEAR(shifted.find("Next:").top(), plain.find("Next:").top(), 0.5) << "the next block keeps its place";
}

// A photocopy page must survive a black-and-white copier: no colour anywhere.
TEST(BlockRender, BlackAndWhiteModeUsesNoColour) {
  ExamQuestionBlock words = block(3, "3. Complete with words from the box:", 2, {item("The (1) ... is hot.")});
  words.wordBank = {"sun", "moon"};
  words.passageOrDialogueText = "The sun is hot.";
  const RenderedPage page =
      renderBlocks({words, writingBlock(7, 3), block(1, "1. Choose:", 2, {item("He ....", lettered({"go", "goes"}))})},
                   ecoPhotocopy(), "black_and_white");
  int coloured = 0;
  for (int y = 0; y < page.image.height(); ++y)
    for (int x = 0; x < page.image.width(); ++x) {
      const QColor c = page.image.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 24) ++coloured;
    }
  EXPECT_EQ(coloured, 0);
  EXPECT_TRUE(page.text.contains("moon"));
}

}  // namespace

namespace {

// One block of every kind, as an exam page holds them.
QList<ExamQuestionBlock> sampleExam() {
  ExamQuestionBlock listening =
      block(1, "1. Listen and write (T) True or (F) False:", 2, {item("Ali went to the zoo."), item("He saw a lion.")});
  ExamQuestionBlock choices =
      block(2, "2. Choose the correct answer from a, b, c or d:", 3,
            {item("She ....... a letter yesterday.", lettered({"write", "wrote", "writes", "writing"})),
             item("Which is a fruit?", lettered({"a red apple from the farm", "a chair", "a blue pencil", "a car"}))});
  ExamQuestionBlock boxFill = block(3, "3. Complete with words from the box:", 2);
  boxFill.wordBank = {"sunny", "river", "happy"};
  boxFill.passageOrDialogueText = "It was a (1) ....... day. We swam in the (2) ....... .";
  ExamQuestionBlock reading = block(4, "4. Read the text and answer the questions:", 4,
                                    {item("Where does Omar live?"), lineItem("Why does he like winter?")});
  reading.passageOrDialogueText = "Omar lives in Aswan.\nHe likes winter because it is warm there.";
  return {listening, choices, boxFill, reading, writingBlock(7, 4)};
}

TEST(BlockRender, EveryTemplateLookPrintsTheWholeBlock) {
  struct Look {
    const char *name;
    TemplateLook look;
  };
  for (const Look &l :
       {Look{"modern", modernClean()}, Look{"photocopy", ecoPhotocopy()}, Look{"junior", juniorCreative()}}) {
    const RenderedPage page = renderBlocks(sampleExam(), l.look, QStringLiteral("sample_%1").arg(l.name));
    ASSERT_TRUE(page.pdf->ok) << l.name;
    for (const char *expected :
         {"Ali went to the zoo.", "[ 3 Marks ]", "wrote", "a red apple from the farm", "river", "We swam in the",
          "Omar lives in Aswan.", "Why does he like winter?", "Ans:", "Guiding words"})
      EXPECT_TRUE(page.text.contains(expected)) << l.name << ": " << expected;
  }
}

}  // namespace
