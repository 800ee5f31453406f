// What a code field reads of a pasted code: the marks copying adds and nobody sees are left out,
// spaces and dashes of every kind become plain ones, digits of Arabic keyboards Latin ones; and
// the secret of a code is read from any of those forms.
#include <gtest/gtest.h>

#include "platform/core/typed_secret.h"

namespace {

TEST(TypedSecret, APastedCodeReadsAsTheCodeOnScreen) {
  const struct {
    const char16_t *pasted;
    const char16_t *plain;
  } cases[] = {
      {u" vx-4821 ", u"VX-4821"},
      {u"\u200BVX-4821\u200C\u200D\u2060", u"VX-4821"},                   // zero-width space, joiners, word joiner
      {u"\uFEFFVX-4821", u"VX-4821"},                                     // a byte-order mark
      {u"\u200EVX-4821\u200F\u061C", u"VX-4821"},                         // direction marks
      {u"\u202BVX-4821\u202C\u202D\u202E", u"VX-4821"},                   // embeddings and overrides
      {u"\u2066\u2067VX-4821\u2068\u2069", u"VX-4821"},                   // isolates
      {u"VX\u2011 4821\u00A0K7QFM\u20132XD9P", u"VX- 4821 K7QFM-2XD9P"},  // other dashes and spaces
      {u"VX\u20144821\u2212\u2010\u2012\u2015\uFE63\uFF0D", u"VX-4821------"},
      {u"\u3000\u2007VX\u202F4821\u205F", u"VX 4821"},
      {u"\u0664\u0668\u0662\u0661-\u06F2xd\u06F9p", u"4821-2XD9P"},  // Arabic-Indic and Persian digits
      {u"VX-48\u064021", u"VX-4821"},                                // a tatweel
      {u"\u200F\u200E", u""},
  };
  for (const auto &c : cases) {
    const QString pasted = QString::fromUtf16(c.pasted);
    EXPECT_EQ(typed_secret::plainCode(pasted), QString::fromUtf16(c.plain)) << pasted.toStdString();
  }
  EXPECT_EQ(typed_secret::pastedText(QStringLiteral(u"\u200EMyExam\u2011Id ")), QStringLiteral("MyExam-Id"))
      << "letter case stays";

  EXPECT_EQ(typed_secret::read(QStringLiteral(u"\u200Fk7qfm\u2011\u06F2xd\u0669p")), QStringLiteral("K7QFM2XD9P"));
  EXPECT_EQ(typed_secret::read(QStringLiteral("K7QFM 2XDOP")), QStringLiteral("K7QFM2XD0P")) << "an O read as 0";
  EXPECT_EQ(typed_secret::read(QStringLiteral("K7QFM-2XD9")), QString()) << "one letter short";
  EXPECT_EQ(typed_secret::read(QStringLiteral("K7QFM-2XD9U")), QString()) << "a letter outside the alphabet";
}

}  // namespace
