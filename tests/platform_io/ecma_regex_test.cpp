#include <gtest/gtest.h>

#include <optional>

#include "platform/core/ecma_regex.h"

namespace {

struct RegexCase {
  const char16_t *pattern;
  const char *flags;
  const char16_t *subject;
  std::optional<const char16_t *> match;  // the whole first match, or none
};

// Each row is what an ECMAScript engine answers for /pattern/flags.exec(subject).
const RegexCase kRegexCases[] = {
    // \s is Unicode white space and line terminators, outside and inside classes
    {u"a\\sb", "", u"a\u00a0b", u"a\u00a0b"},
    {u"a\\sb", "", u"a\ufeffb", u"a\ufeffb"},
    {u"a\\sb", "", u"a\u1680b", u"a\u1680b"},
    {u"a\\s+b", "", u"a\u2000\u200ab", u"a\u2000\u200ab"},
    {u"a\\s\\s\\sb", "", u"a\u2028\u2029\u202fb", u"a\u2028\u2029\u202fb"},
    {u"a\\s\\sb", "", u"a\u205f\u3000b", u"a\u205f\u3000b"},
    {u"a\\sb", "", u"a\u000bb", u"a\u000bb"},
    {u"a\\sb", "", u"a\u200bb", std::nullopt},  // zero width space is not white space
    {u"a\\sb", "", u"a\u0085b", std::nullopt},  // nor is NEL
    {u"a\\Sb", "", u"a\u00a0b", std::nullopt},
    {u"a\\Sb", "", u"axb", u"axb"},
    {u"[\\s]+", "", u"x\u00a0\u3000y", u"\u00a0\u3000"},
    {u"[^\\s]+", "", u"\u00a0ab\ufeff", u"ab"},
    {u"[x\\S]+", "", u" xyz ", u"xyz"},
    {u"[^x\\S]+", "", u"x \u00a0x", u" \u00a0"},
    {u"[^\\S]", "", u"ab\u2029", u"\u2029"},
    // \b, \w and \d stay ASCII
    {u"\\bcat\\b", "", u"\u00e9cat", u"cat"},
    {u"\\w+", "", u"\u00e9t\u00e9", u"t"},
    {u"\\d+", "", u"\u0663\u0664 12", u"12"},
    {u"[\\w-]+", "", u"a-b_\u0627", u"a-b_"},
    // $ only at the very end without "m"; line ends of every kind with it
    {u"abc$", "", u"abc\n", std::nullopt},
    {u"abc$", "", u"abc", u"abc"},
    {u"^b", "", u"a\nb", std::nullopt},
    {u"abc$", "m", u"abc\nx", u"abc"},
    {u"a$", "m", u"a\rb", u"a"},
    {u"^b", "m", u"a\u2028b", u"b"},
    {u"^b", "m", u"b", u"b"},
    // . excludes \n, \r, U+2028 and U+2029 unless "s"
    {u"a.b", "", u"a\nb", std::nullopt},
    {u"a.b", "", u"a\rb", std::nullopt},
    {u"a.b", "", u"a\u2028b", std::nullopt},
    {u"a.b", "", u"a\u0085b", u"a\u0085b"},
    {u"a.b", "s", u"a\u2029b", u"a\u2029b"},
    // escapes the two engines spell differently
    {u"\\u0041\\x42", "", u"xABy", u"AB"},
    {u"[\\u0600-\\u06FF]+", "", u"abc \u0645\u0631\u062d\u0628\u0627", u"\u0645\u0631\u062d\u0628\u0627"},
    {u"a\\vb", "", u"a\nb", std::nullopt},
    {u"a\\vb", "", u"a\u000bb", u"a\u000bb"},
    {u"[\\b]", "", u"a\bb", u"\b"},
    {u"\\/\\.", "", u"a/.b", u"/."},
    // empty classes, brackets inside classes, flags
    {u"a[]", "", u"a", std::nullopt},
    {u"a[^]b", "", u"a\nb", u"a\nb"},
    {u"[[]+", "", u"x[[y", u"[["},
    {u"[a^]+", "", u"x^a", u"^a"},
    {u"HELLO", "gi", u"say hello", u"hello"},
    {u"(\\w+) \\1", "", u"the the end", u"the the"},
};

TEST(EcmaRegex, MatchesAsECMAScriptDoes) {
  for (const RegexCase &c : kRegexCases) {
    const QString pattern = QString::fromUtf16(c.pattern);
    const QRegularExpression re = text::ecmaRegex(pattern, QString::fromLatin1(c.flags));
    SCOPED_TRACE(
        QStringLiteral("/%1/%2 -> %3").arg(pattern, c.flags, text::ecmaToPcre(pattern, false, false)).toStdString());
    ASSERT_TRUE(re.isValid()) << re.errorString().toStdString();
    const QRegularExpressionMatch m = re.match(QString::fromUtf16(c.subject));
    ASSERT_EQ(m.hasMatch(), c.match.has_value());
    if (c.match) {
      EXPECT_EQ(m.captured(0), QString::fromUtf16(*c.match));
    }
  }
}

TEST(EcmaRegex, OffsetsAndLengthsAreUtf16Units) {
  const QRegularExpressionMatch m = text::ecmaRegex(u"b+"_qs).match(u"\U0001F600abb"_qs);
  ASSERT_TRUE(m.hasMatch());
  EXPECT_EQ(m.capturedStart(), 3);
  EXPECT_EQ(m.capturedLength(), 2);
}

}  // namespace
