// A number typed into a field is read as written or refused with the reason: negative, not a
// number, larger than the field holds, a fraction where whole numbers go. Nothing is wrapped.
#include <gtest/gtest.h>

#include "platform/core/typed_number.h"

namespace {

TEST(TypedNumber, ReadsWhatIsWrittenAndRefusesTheRestWithTheReason) {
  const NumberRule fee{.most = 1000000};
  const NumberRule marks{.most = 200, .wholeOnly = true};
  const NumberRule lines{.most = 10, .least = 3, .wholeOnly = true};
  const NumberRule score{.most = 100, .optional = true};
  const struct {
    const char16_t *typed;
    NumberRule rule;
    std::optional<double> value;
    const char16_t *reason;  // a part of the refusal; empty when taken
  } cases[] = {
      {u" 175.75 ", fee, 175.75, u""},
      {u"١٥٠", fee, 150, u""},
      {u"۱۲٫۵", fee, 12.5, u""},
      {u"1,500", fee, 1500, u""},
      {u"١٬٥٠٠", fee, 1500, u""},
      {u"0", fee, 0, u""},
      {u"1000000", fee, 1000000, u""},
      {u"99999999999999999999", fee, std::nullopt, u"أكبر ما يتسع له الحقل 1000000"},
      {u"9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       u"99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       u"99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       u"9999999999999999999999999",
       fee, std::nullopt, u"أكبر ما يتسع له الحقل"},
      {u"-50", fee, std::nullopt, u"لا يُقبل رقم سالب"},
      {u"abc", fee, std::nullopt, u"ليس رقماً"},
      {u"1e5", fee, std::nullopt, u"ليس رقماً"},
      {u"inf", fee, std::nullopt, u"ليس رقماً"},
      {u"8,5", fee, std::nullopt, u"ليس رقماً"},
      {u"", fee, std::nullopt, u"اكتب قيمة الحقل رقماً"},
      {u"  ", score, std::nullopt, u""},
      {u"7.5", marks, std::nullopt, u"عدداً صحيحاً بلا كسور"},
      {u"12", marks, 12, u""},
      {u"2", lines, std::nullopt, u"أصغر ما يُقبل 3"},
      {u"11", lines, std::nullopt, u"أكبر ما يتسع له الحقل 10"},
  };
  for (const auto &c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    const typed_number::Reading reading = typed_number::read(QStringLiteral(u"قيمة الحقل"), typed, c.rule);
    EXPECT_EQ(reading.value, c.value) << typed.left(40).toStdString();
    const QString reason = QString::fromUtf16(c.reason);
    if (reason.isEmpty())
      EXPECT_TRUE(reading.refusal.isEmpty()) << reading.refusal.toStdString();
    else
      EXPECT_TRUE(reading.refusal.contains(reason)) << reading.refusal.toStdString();
  }
  // A long paste is quoted back by its start only.
  const QString pasted(5000, QLatin1Char('x'));
  EXPECT_LT(typed_number::read(QStringLiteral("x"), pasted, fee).refusal.size(), 200);
}

}  // namespace
