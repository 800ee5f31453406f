// The dictation sheet read back: the numbered table, the model-B order that every build repeats,
// the answer key that follows the order of the table, and pages beyond the first.
#include <gtest/gtest.h>

#include "pdf_readback.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "worksheets/vocabulary_dictation_pdf_builder.h"

namespace {

DictationSheetConfig config(int words, const QString &model = QStringLiteral("A")) {
  DictationSheetConfig c;
  c.gradeTitle = QStringLiteral(u"الصف الخامس الابتدائي (English 5)");
  c.unitTitle = QStringLiteral("Unit 2: My Healthy Body");
  c.teacherName = QStringLiteral("Ms. Mona");
  c.modelLetter = model;
  for (int i = 0; i < words; ++i) {
    RevisionVocabRow row;
    row.word = QStringLiteral("word%1").arg(i + 1);
    row.partOfSpeech = i % 2 == 0 ? QStringLiteral("n") : QString();
    row.meaningAr = QStringLiteral(u"معنى %1").arg(i + 1);
    c.words << row;
  }
  return c;
}

QStringList order(const DictationSheetConfig &c) {
  QStringList out;
  for (const RevisionVocabRow &row : VocabularyDictationPdfBuilder::orderedWords(c)) out << row.word;
  return out;
}

std::unique_ptr<ReadBack> sheet(const DictationSheetConfig &c) {
  return readBack(runTask(VocabularyDictationPdfBuilder::buildPdfBytes(c)));
}

// The mark box shares a line with the Arabic name and group boxes, and the text reader gives
// an English run inside a right-to-left line in that line's order: either order is the box.
bool hasMarkBox(const QString &text, int total) {
  return text.contains(QStringLiteral("Mark: ....... / %1").arg(total)) ||
         text.contains(QStringLiteral("%1: ....... / Mark").arg(total));
}

class DictationPdfTest : public PlatformTest {};

TEST_F(DictationPdfTest, ModelBShufflesTheSameWayEveryTime) {
  const DictationSheetConfig a = config(7);
  EXPECT_EQ(order(a), (QStringList{"word1", "word2", "word3", "word4", "word5", "word6", "word7"}));
  DictationSheetConfig b = config(7, QStringLiteral("b"));
  const QStringList shuffled = order(b);
  EXPECT_NE(shuffled, order(a));
  EXPECT_EQ(order(b), shuffled);
  EXPECT_EQ(QSet<QString>(shuffled.begin(), shuffled.end()).size(), 7);
  EXPECT_EQ(b.words.first().word, QStringLiteral("word1"));  // the caller's list keeps its order
  EXPECT_EQ(order(config(1, QStringLiteral("B"))), QStringList{"word1"});
  EXPECT_EQ(order(config(3, QStringLiteral("C"))), (QStringList{"word1", "word2", "word3"}));
}

TEST_F(DictationPdfTest, ASheetOfSevenWordsWithItsKey) {
  DictationSheetConfig c = config(7, QStringLiteral("b"));
  auto pdf = sheet(c);
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 1);
  EXPECT_NEAR(pdf->doc.pagePointSize(0).width(), 595.28, 0.5);
  const QString text = pdf->text(0);
  for (const char *expected : {"Vocabulary Dictation Quiz (Model B)", "Unit 2: My Healthy Body",
                               "Write the Arabic meaning for each word", "Model B", "Page 1 / 1", "7."})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_TRUE(hasMarkBox(text, 7)) << text.toStdString();
  // Key entry n is table cell n.
  const QStringList shuffled = order(c);
  for (int n = 1; n <= 7; ++n) EXPECT_TRUE(text.contains(QStringLiteral("%1) %2").arg(n).arg(shuffled[n - 1]))) << n;
  // A word without part of speech shows no empty brackets.
  EXPECT_FALSE(text.contains(QStringLiteral("()")));

  c.includeAnswerKey = false;
  c.arabicToEnglish = true;
  const QString reverse = sheet(c)->text(0);
  EXPECT_TRUE(reverse.contains(QStringLiteral("Write the English word for each meaning")));
  EXPECT_FALSE(reverse.contains(QStringLiteral("1) ")));
}

TEST_F(DictationPdfTest, AnEmptyListStillGivesAPage) {
  DictationSheetConfig c = config(0);
  auto pdf = sheet(c);
  ASSERT_EQ(pdf->doc.pageCount(), 1);
  const QString text = pdf->text(0);
  EXPECT_TRUE(hasMarkBox(text, 0)) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Model Answer Key")));
}

TEST_F(DictationPdfTest, LongListsRunOntoPagesWithTheRunningHeader) {
  auto pdf = sheet(config(90));
  const int pages = pdf->doc.pageCount();
  ASSERT_GE(pages, 2);
  EXPECT_TRUE(hasMarkBox(pdf->text(0), 90));
  for (int page = 2; page <= pages; ++page) {
    const QString text = pdf->text(page - 1);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Unit 2: My Healthy Body — Dictation (Model A)"))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 / %2").arg(page).arg(pages))) << page;
    EXPECT_FALSE(text.contains(QStringLiteral("Mark"))) << page;
  }
}

}  // namespace
