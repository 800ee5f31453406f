// What a student types or a link carries on its way to a document path: the slug and the code
// are parsed, normalised and refused when they could name anything but one teacher's document.
#include <gtest/gtest.h>

#include "academy/academy_link.h"

namespace {

TEST(AcademyLinkTest, JoinInputsGiveTheSlugAndTheCode) {
  const struct {
    const char *input;
    const char *code;
    const char *slug;
    const char *wantedCode;
  } cases[] = {
      {"mr-ahmed", "", "mr-ahmed", ""},
      {"https://academy.example.org/t/mr-ahmed?sc=st-4821", "", "mr-ahmed", "ST-4821"},
      {"academy.example.org/t/mr-ahmed?sc=st-4821", "", "mr-ahmed", "ST-4821"},
      {"https://academy.example.org/app/mr-ahmed/", "", "mr-ahmed", ""},
      {"https://academy.example.org/mr-ahmed", "", "mr-ahmed", ""},
      {"https://academy.example.org/t/", "", "t", ""},
      {"https://academy.example.org/", "", "https://academy.example.org", ""},
      {"/mr-ahmed/", "", "mr-ahmed", ""},
      {"t/mr-ahmed", "", "t/mr-ahmed", ""},
      // A typed code wins over the link's; "studentCode" serves when "sc" is missing.
      {"https://academy.example.org/t/mr-ahmed?sc=ST-1111", "st 22 22", "mr-ahmed", "ST-2222"},
      {"https://academy.example.org/t/mr-ahmed?studentCode=3333", "", "mr-ahmed", "ST-3333"},
      {"https://academy.example.org/t/mr-ahmed?sc=&studentCode=3333", "", "mr-ahmed", ""},
      // A full code keeps its secret in its one form, also from an encoded link.
      {"https://academy.example.org/t/mr-ahmed?sc=ST-4821-K7QFM-2XD9P", "", "mr-ahmed", "ST-4821-K7QFM-2XD9P"},
      {"https://academy.example.org/t/mr-ahmed?sc=st%2D4821%2Dk7qfm%2D2xd9p", "", "mr-ahmed", "ST-4821-K7QFM-2XD9P"},
  };
  for (const auto &c : cases) {
    const academy_link::JoinInput parsed =
        academy_link::parseJoinInput(QString::fromUtf8(c.input), QString::fromUtf8(c.code));
    EXPECT_EQ(parsed.slug, QString::fromUtf8(c.slug)) << c.input;
    EXPECT_EQ(parsed.code, QString::fromUtf8(c.wantedCode)) << c.input;
  }
}

TEST(AcademyLinkTest, CodesAreNormalised) {
  const struct {
    const char *typed;
    const char *code;
  } cases[] = {{"  st 48 21 ", "ST-4821"},
               {"4821", "ST-4821"},
               {"ST4821", "ST-4821"},
               {"st-4821", "ST-4821"},
               {"STAR", "ST-AR"},
               {"-4821", "ST--4821"},
               {"", ""},
               {"st4821k7qfm2xd9p", "ST-4821-K7QFM-2XD9P"}};
  for (const auto &c : cases)
    EXPECT_EQ(academy_link::normalizeStudentCode(QString::fromUtf8(c.typed)), QString::fromUtf8(c.code)) << c.typed;
}

// Whatever reaches a document path is letters, digits and dashes of bounded length.
TEST(AcademyLinkTest, OnlyPlainSlugsAndCodesNameADocument) {
  const struct {
    QString text;
    bool slug;
    bool code;
  } cases[] = {
      {QStringLiteral("mr-ahmed"), true, false},
      {QStringLiteral("Xy12AbCdEf34GhIj56KlMn78Op90"), true, false},
      {QStringLiteral("ST-4821-K7QFM-2XD9P"), true, true},
      {QStringLiteral("t/mr-ahmed"), false, false},
      {QStringLiteral("../teachers"), false, false},
      {QStringLiteral(".."), false, false},
      {QStringLiteral("mr ahmed"), false, false},
      {QStringLiteral("mr%2Fahmed"), false, false},
      {QStringLiteral("mr\\ahmed"), false, false},
      {QStringLiteral(u"مستر-أحمد"), false, false},
      {QStringLiteral("ST-4821/../x"), false, false},
      {QString(65, QLatin1Char('a')), false, false},
      {QString(41, QLatin1Char('A')), true, false},
      {QString(), false, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(academy_link::isSafeSlug(c.text), c.slug) << c.text.toStdString();
    EXPECT_EQ(academy_link::isSafeCode(c.text), c.code) << c.text.toStdString();
  }
}

TEST(AcademyLinkTest, OnlyHttpsTeacherLinksOpen) {
  EXPECT_EQ(academy_link::safeWebLink(QStringLiteral(" https://meet.example.com/abc ")).toString(),
            QStringLiteral("https://meet.example.com/abc"));
  for (const char *refused : {"http://meet.example.com/abc", "file:///etc/passwd", "javascript:alert(1)",
                              "meet.example.com/abc", "https://", ""})
    EXPECT_TRUE(academy_link::safeWebLink(QString::fromUtf8(refused)).isEmpty()) << refused;
}

}  // namespace
