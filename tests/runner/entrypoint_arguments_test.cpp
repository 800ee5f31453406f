#include <gtest/gtest.h>

#include "entrypoint_arguments.h"

TEST(EntrypointArguments, SkipsTheProgramAndKeepsOrder) {
  EXPECT_TRUE(CollectEntrypointArguments(QList<std::u16string>{u"Tarnavelo.exe"}).isEmpty());
  EXPECT_TRUE(CollectEntrypointArguments(std::nullopt).isEmpty());
  const auto args = CollectEntrypointArguments(QList<std::u16string>{u"Tarnavelo.exe", u"a", u"b"});
  EXPECT_EQ(args, (QList<QByteArray>{"a", "b"}));
}

TEST(EntrypointArguments, IllFormedArgumentBecomesEmptyInItsPlace) {
  const std::u16string unpaired{u'x', char16_t(0xD800), u'y'};
  const std::u16string lonelyLow{char16_t(0xDC00)};
  const auto args = CollectEntrypointArguments(
      QList<std::u16string>{u"prog", u"first", unpaired, lonelyLow, u"\u0639\u0631\u0628\u064A"});
  ASSERT_EQ(args.size(), 4);
  EXPECT_EQ(args[0], "first");
  EXPECT_TRUE(args[1].isEmpty());
  EXPECT_TRUE(args[2].isEmpty());
  EXPECT_EQ(QString::fromUtf8(args[3]), QString::fromUtf8("عربي"));
}

TEST(EntrypointArguments, WideToUtf8EdgeCases) {
  EXPECT_TRUE(WideToUtf8(nullptr).isEmpty());
  EXPECT_TRUE(WideToUtf8(u"").isEmpty());
  const std::u16string pair{char16_t(0xD83D), char16_t(0xDE00)};  // a valid surrogate pair
  EXPECT_EQ(WideToUtf8(pair.c_str()), QByteArray("\xF0\x9F\x98\x80"));
  const std::u16string longText(40000, u'a');
  EXPECT_EQ(WideToUtf8(longText.c_str()).size(), 0x7FFF);
}
