// The one rule for a number and the noun it counts.
#include <gtest/gtest.h>

#include "platform/core/arabic_count.h"

namespace {

TEST(ArabicCount, PluralFromThreeToTenAndAfterEachHundred) {
  struct Case {
    qint64 count;
    const char16_t *shown;
  };
  const Case cases[] = {
      {0, u"0 درجة"},      {1, u"1 درجة"},      {2, u"2 درجة"},     {3, u"3 درجات"},       {4, u"4 درجات"},
      {10, u"10 درجات"},   {11, u"11 درجة"},    {20, u"20 درجة"},   {99, u"99 درجة"},      {100, u"100 درجة"},
      {103, u"103 درجات"}, {110, u"110 درجات"}, {111, u"111 درجة"}, {1005, u"1005 درجات"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(arabicCount(c.count, arabic_nouns::mark), QString::fromUtf16(c.shown)) << c.count;
}

TEST(ArabicCount, EveryNounFollowsTheSameRule) {
  EXPECT_EQ(arabicCount(3, arabic_nouns::page), QStringLiteral(u"3 صفحات"));
  EXPECT_EQ(arabicCount(12, arabic_nouns::page), QStringLiteral(u"12 صفحة"));
  EXPECT_EQ(arabicCount(5, arabic_nouns::question), QStringLiteral(u"5 أسئلة"));
  EXPECT_EQ(arabicNounFor(40, arabic_nouns::word), QStringLiteral(u"كلمة"));
}

}  // namespace
