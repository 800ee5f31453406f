// The one check of an AI answer against what its screen holds: the whole answer, the entries of
// any list and any one text, in the JSON an answer carries inside prose or a code fence too.
#include <gtest/gtest.h>

#include "services/ai_answer_bounds.h"

namespace {

const AiAnswerBounds kBounds{.mostChars = 2000, .mostItems = 5, .mostTextChars = 50};

QString questions(int count) {
  QStringList items;
  for (int i = 0; i < count; ++i) items << QStringLiteral("{\"prompt\": \"q%1\"}").arg(i);
  return QStringLiteral("{\"questions\": [") + items.join(QLatin1Char(',')) + QStringLiteral("]}");
}

TEST(AiAnswerBounds, AnAnswerPastAnyBoundIsRefusedWithThatBound) {
  const struct {
    const char *name;
    QString answer;
    const char16_t *reason;  // a part of the refusal; empty when it fits
  } cases[] = {
      {"fits", questions(5), u""},
      {"prose without JSON", QString(1999, QLatin1Char('a')), u""},
      {"too long as a whole", QString(2001, QLatin1Char('a')), u"2001 حرف، والحد الأقصى 2000"},
      {"a list too long", questions(6), u"قائمة من 6 عناصر، وأكثر ما تتسع له هذه الشاشة 5"},
      {"a list inside a fence", QStringLiteral("```json\n") + questions(6) + QStringLiteral("\n```"), u"قائمة من 6"},
      {"a top-level list", QStringLiteral("[1,2,3,4,5,6]"), u"قائمة من 6"},
      {"an object of too many keys", QStringLiteral(R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6})"), u"قائمة من 6"},
      {"one text too long", QStringLiteral("{\"homework\": \"%1\"}").arg(QString(51, QLatin1Char('x'))),
       u"نص من 51 حرف"},
      {"a key too long", QStringLiteral("{\"%1\": 1}").arg(QString(51, QLatin1Char('k'))), u"نص من 51 حرف"},
      {"Arabic counted by characters", QStringLiteral("{\"a\": \"%1\"}").arg(QString(50, QChar(0x0645))), u""},
      {"prose with brackets around", QStringLiteral("Sure [1]: ") + questions(6) + QStringLiteral(" (done)"),
       u"قائمة من 6"},
  };
  for (const auto &c : cases) {
    const QString refusal = ai_answer_bounds::refusal(c.answer, kBounds);
    const QString reason = QString::fromUtf16(c.reason);
    if (reason.isEmpty()) {
      EXPECT_TRUE(refusal.isEmpty()) << c.name << ": " << refusal.toStdString();
    } else {
      EXPECT_TRUE(refusal.contains(reason)) << c.name << ": " << refusal.toStdString();
      EXPECT_TRUE(refusal.contains(QStringLiteral(u"فلم يُستخدم منه شيء"))) << c.name;
    }
  }
}

TEST(AiAnswerBounds, AReplyTooLargeToReadIsRefusedAndOnlyAnswersAreRead) {
  GeminiReply huge;
  huge.tooLarge = true;
  EXPECT_TRUE(ai_answer_bounds::refusal(huge, kBounds).contains(QStringLiteral(u"أكبر من 4 ميجابايت")));

  int reads = 0;
  const auto count = [&reads](const QString &text) {
    ++reads;
    return text.size();
  };
  const AiReading<qsizetype> none = ai_answer_bounds::read<qsizetype>(GeminiReply{}, kBounds, count);
  EXPECT_FALSE(none.answered);
  EXPECT_FALSE(none.value);
  const AiReading<qsizetype> blank =
      ai_answer_bounds::read<qsizetype>(GeminiReply{QStringLiteral("  ")}, kBounds, count);
  EXPECT_FALSE(blank.answered) << "white space is no answer";
  const AiReading<qsizetype> tooLarge = ai_answer_bounds::read<qsizetype>(huge, kBounds, count);
  EXPECT_TRUE(tooLarge.answered);
  EXPECT_FALSE(tooLarge.refusal.isEmpty());
  const AiReading<qsizetype> refused = ai_answer_bounds::read<qsizetype>(GeminiReply{questions(6)}, kBounds, count);
  EXPECT_FALSE(refused.refusal.isEmpty());
  EXPECT_EQ(reads, 0) << "nothing past a bound is read";
  const AiReading<qsizetype> read = ai_answer_bounds::read<qsizetype>(GeminiReply{questions(2)}, kBounds, count);
  EXPECT_EQ(read.value, questions(2).size());
  EXPECT_TRUE(read.answered && read.refusal.isEmpty());
}

}  // namespace
