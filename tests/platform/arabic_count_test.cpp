// The one rule for a number and the noun it counts.
#include <gtest/gtest.h>

#include "platform/core/arabic_count.h"

namespace {

TEST(ArabicCount, OneTwoFewManyAndTheHundredsEachTakeTheirForm) {
  struct Case {
    qint64 count;
    const char16_t *mark;
    const char16_t *question;
  };
  const Case cases[] = {
      {0, u"0 درجة", u"0 سؤال"},        {1, u"درجة واحدة", u"سؤال واحد"},     {2, u"درجتان", u"سؤالان"},
      {3, u"3 درجات", u"3 أسئلة"},      {10, u"10 درجات", u"10 أسئلة"},       {11, u"11 درجة", u"11 سؤالاً"},
      {14, u"14 درجة", u"14 سؤالاً"},    {99, u"99 درجة", u"99 سؤالاً"},        {100, u"100 درجة", u"100 سؤال"},
      {101, u"101 درجة", u"101 سؤال"},  {102, u"102 درجة", u"102 سؤال"},      {103, u"103 درجات", u"103 أسئلة"},
      {111, u"111 درجة", u"111 سؤالاً"}, {1005, u"1005 درجات", u"1005 أسئلة"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(arabicCount(c.count, arabic_nouns::mark), QString::fromUtf16(c.mark)) << c.count;
    EXPECT_EQ(arabicCount(c.count, arabic_nouns::question), QString::fromUtf16(c.question)) << c.count;
  }
}

TEST(ArabicCount, ANounOfTwoWordsKeepsTheWordForOneWhereItReads) {
  EXPECT_EQ(arabicCount(61, arabic_nouns::file), QStringLiteral(u"61 ملفاً"));
  EXPECT_EQ(arabicCount(1, arabic_nouns::readyFile), QStringLiteral(u"ملف واحد جاهز"));
  EXPECT_EQ(arabicCount(2, arabic_nouns::linkingWord), QStringLiteral(u"أداتا ربط"));
  EXPECT_EQ(arabicCount(12, arabic_nouns::registeredStudent), QStringLiteral(u"12 طالباً مسجلاً"));
}

// Every noun of the list is spelt in all its forms, each of them a form of its own noun.
TEST(ArabicCount, EveryNounOfTheListHasEachOfItsForms) {
  for (const ArabicNoun *noun : arabic_nouns::all()) {
    SCOPED_TRACE(noun->singular.toStdString());
    for (const QString &form : {noun->singular, noun->plural, noun->dual, noun->accusative, noun->one})
      EXPECT_FALSE(form.trimmed().isEmpty());
    EXPECT_NE(noun->dual, noun->singular);
    EXPECT_NE(noun->one, noun->singular);
  }
}

}  // namespace
