// Lengths as the stored rules count them, the refusal sentence, and the first part of a long
// text that a screen lays out at once.
#include <gtest/gtest.h>

#include "platform/core/text_limits.h"

namespace {

TEST(TextLimits, CodePointsCountAndOnlyLongerTextsAreRefused) {
  const QString face = QString::fromUcs4(U"\U0001F600", 1);  // two UTF-16 units, one character
  const struct {
    QString text;
    qsizetype length;
  } cases[] = {{QString(), 0},
               {QStringLiteral(u"مرحبا"), 5},
               {face + face + QStringLiteral("a"), 3},
               {QString(QChar(0xD800)), 1}};
  for (const auto &c : cases) EXPECT_EQ(text_limits::length(c.text), c.length) << c.text.toStdString();

  EXPECT_TRUE(text_limits::refusal(QStringLiteral(u"التعليق"), face.repeated(10), 10).isEmpty())
      << "ten emoji are ten characters";
  const QString refused = text_limits::refusal(QStringLiteral(u"التعليق"), face.repeated(11), 10);
  EXPECT_TRUE(refused.startsWith(QStringLiteral(u"التعليق أطول من المسموح"))) << refused.toStdString();
  EXPECT_TRUE(refused.contains(QStringLiteral("11")) && refused.contains(QStringLiteral("10")));
}

TEST(TextLimits, TheExcerptIsTheTextsBeginningWithinBothBounds) {
  const QString words = QStringLiteral("alpha beta gamma delta ").repeated(100);
  const QString cut = text_limits::excerpt(words, 50, 5);
  EXPECT_TRUE(cut.endsWith(QStringLiteral(u"…")));
  EXPECT_LE(cut.size(), 51);
  EXPECT_TRUE(words.startsWith(cut.chopped(1)));
  EXPECT_TRUE(cut.chopped(1).endsWith(QStringLiteral("a"))) << "cut between words: " << cut.toStdString();

  const QString lines = QStringLiteral("line\n").repeated(40);
  EXPECT_EQ(text_limits::excerpt(lines, 1000, 3).count(QLatin1Char('\n')), 2);
  // One long word (no space near the bound) is cut inside it rather than shown whole.
  EXPECT_EQ(text_limits::excerpt(QString(10000, QLatin1Char('x')), 100, 5).size(), 101);
  EXPECT_EQ(text_limits::excerpt(QStringLiteral("short"), 100, 5), QStringLiteral("short"));
  // A character of two units is never split.
  const QString faces = QString::fromUcs4(U"\U0001F600", 1).repeated(20);
  EXPECT_EQ(text_limits::length(text_limits::excerpt(faces, 7, 5).chopped(1)), 7);
}

}  // namespace
