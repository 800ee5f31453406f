// Every written form of a grade, as a teacher or a summary writes it, maps to one key and to
// the grade id the tools accept.
#include <gtest/gtest.h>

#include "academy/academy_grades.h"

namespace {

TEST(AcademyGradesTest, GradeTextsMapToTheirKeyAndToolId) {
  const struct {
    QString text;
    const char *key;
    const char *toolId;  // "" for none
  } cases[] = {
      {QStringLiteral("p4"), "p4", "primary4"},
      {QStringLiteral("PRIM5"), "p5", "primary5"},
      {QStringLiteral(u"الصف السادس الابتدائي"), "p6", "primary6"},
      {QStringLiteral("prep2"), "m2", "prep2"},
      {QStringLiteral(u"الصفّ الأوّل الإعداديّ"), "m1", "prep1"},
      {QStringLiteral(u"الصف  الأول   الإعدادي"), "m1", "prep1"},
      {QStringLiteral(u"تانية اعدادي"), "m2", "prep2"},
      {QStringLiteral(u"الصف الثالث الإعدادي"), "m3", "prep3"},
      {QStringLiteral("Prep 3 English"), "m3", "prep3"},
      {QStringLiteral(u"أولى ثانوي"), "s1", "sec1"},
      {QStringLiteral(u"2ث"), "s2", "sec2"},
      {QStringLiteral(u"الصف الثاني الثانوي"), "s2", "sec2"},
      {QStringLiteral("sec 3"), "s3", "sec3"},
      // The primary rules come first and look for the ordinal word alone.
      {QStringLiteral(u"الصف الرابع الإعدادي"), "p4", "primary4"},
      {QStringLiteral(u"14ب"), "p4", "primary4"},
      // Forms no rule knows.
      {QStringLiteral("primary4"), "", ""},
      {QStringLiteral("sec2_bac"), "", ""},
      {QStringLiteral("   "), "", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(academy_grades::canonicalGradeKey(c.text), QString::fromLatin1(c.key)) << c.text.toStdString();
    const auto tool = academy_grades::toToolGradeId(c.text);
    EXPECT_EQ(tool.value_or(QString()), QString::fromLatin1(c.toolId)) << c.text.toStdString();
    EXPECT_EQ(tool.has_value(), *c.toolId != 0) << c.text.toStdString();
  }
}

}  // namespace
