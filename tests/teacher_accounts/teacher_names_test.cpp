// Teacher keys, validity, cleaned author names and display forms, as tables of the spellings
// teachers and catalogues really use.
#include <gtest/gtest.h>

#include "teacher_accounts/teachers_service.h"

namespace {

struct TextCase {
  QString input;
  QString expected;
};

TEST(TeacherKey, TitlesSpacingAndLetterVariantsReduceToOneKey) {
  const QList<TextCase> cases = {
      {QString(), QString()},
      {QStringLiteral(u"أ/ سامي عبد الله"), QStringLiteral(u"سامي عبدالله")},
      {QStringLiteral(u"مستر: سامي وليد"), QStringLiteral(u"سامي وليد")},
      {QStringLiteral(u"مستر   سامي\u00a0وليد "), QStringLiteral(u"سامي وليد")},
      {QStringLiteral(u"نور الدين"), QStringLiteral(u"نور الدين")},
      {QStringLiteral(u"سامي الدينX"), QStringLiteral(u"ساميالدينx")},
      // Normalising first leaves the article's ta marbuta behind, a stored oddity of the key.
      {QStringLiteral(u"الأستاذة منى سامي"), QStringLiteral(u"ه مني سامي")},
      {QStringLiteral("Mrs. Sara Adel"), QStringLiteral("s. sara adel")},
      {QStringLiteral(u"أ سامي وليد"), QStringLiteral(u"ا سامي وليد")},
      {QStringLiteral(u"د/ ابو بكر ١٢"), QStringLiteral(u"ابوبكر 12")},
      {QStringLiteral(u"مستر أ/ عمرو"), QStringLiteral(u"عمرو")},
  };
  for (const TextCase &c : cases) EXPECT_EQ(TeachersService::teacherKey(c.input), c.expected) << c.input.toStdString();
}

TEST(TeacherKey, StaysTheSameOnceTheMemoIsFull) {
  const QString name = QStringLiteral(u"مستر عمرو الدسوقي");
  const QString first = TeachersService::teacherKey(name);
  for (int i = 0; i < 4100; ++i) TeachersService::teacherKey(QStringLiteral(u"مستر اسم ") + QString::number(i));
  EXPECT_EQ(TeachersService::teacherKey(name), first);
  EXPECT_EQ(TeachersService::teacherKey(QStringLiteral(u"مستر  اسم 4099")), QStringLiteral(u"اسم 4099"));
}

TEST(IsValidTeacherName, NeedsATitleOrAKnownKeyAndAFewWords) {
  const struct {
    QString text;
    bool valid;
  } cases[] = {
      {QStringLiteral(u"مستر سامي"), true},
      {QStringLiteral(u"سامي وليد"), false},
      {QStringLiteral(u"حازم الشريف"), true},  // a known teacher's key without the title
      {QStringLiteral(u"مستر"), false},
      {QStringLiteral(u"مستر سامي وليد كريم عادل حسن"), false},
      {QStringLiteral("12/2024"), false},
      {QStringLiteral(u"مستر سامي مراجعة"), false},
      {QStringLiteral(u"مستر سامي وليد عدد الصفحات: 20"), true},
      {QStringLiteral(u"مستر ") + QString(38, QChar(u'س')), false},
      {QStringLiteral(u"مستر ") + QString(37, QChar(u'س')), true},
      {QString(), false},
  };
  for (const auto &c : cases) EXPECT_EQ(TeachersService::isValidTeacherName(c.text), c.valid) << c.text.toStdString();
}

TEST(CleanAuthorName, GivesTheDirectoryFormOrTheUnknownMark) {
  const QList<TextCase> cases = {
      {QString(), QStringLiteral(u"غير مذكور")},
      {QStringLiteral(u"مستر سامي وليد عدد الصفحات: 20"), QStringLiteral(u"مستر سامي وليد")},
      {QStringLiteral(u"أ/ سامي وليد"), QStringLiteral(u"مستر سامي وليد")},
      {QStringLiteral(u"ميس منى سامي"), QStringLiteral(u"مس منى سامي")},
      {QStringLiteral(u"أ/ سامي عبد الله"), QStringLiteral(u"مستر سامي عبدالله")},
      {QStringLiteral(u"أ/ خالد عبد الرحمن"), QStringLiteral(u"مستر خالد عبد الرحمن")},
      {QStringLiteral(u"فريق العمل"), QStringLiteral(u"فريق العمل")},
      {QStringLiteral("ab"), QStringLiteral(u"غير مذكور")},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(TeachersService::cleanAuthorName(c.input), c.expected) << c.input.toStdString();
}

TEST(CleanAuthorName, KnownLabelsAndTitlesWinOverTheAuthorText) {
  EXPECT_EQ(TeachersService::cleanAuthorName(QStringLiteral(u"مستر سامي وليد"), {QStringLiteral(u"أ/ وائل منصور")}),
            QStringLiteral(u"مستر وائل منصور"));
  EXPECT_EQ(TeachersService::cleanAuthorName(QStringLiteral(u"مذكرة"), {QStringLiteral(u"مستر كريم عادل")}),
            QStringLiteral(u"مستر كريم عادل"));
  EXPECT_EQ(TeachersService::cleanAuthorName(QStringLiteral(u"غير معروف"), {},
                                             QStringLiteral(u"مراجعة نهائية مستر تامر سليمان 2026")),
            QStringLiteral(u"مستر تامر سليمان"));
}

TEST(TeacherDisplayForms, TitleOrGreetingInFront) {
  EXPECT_EQ(TeachersService::formatTeacherName(QString()), QString());
  EXPECT_EQ(TeachersService::formatTeacherName(QStringLiteral(u" سامي ")), QStringLiteral(u"أ/ سامي"));
  EXPECT_EQ(TeachersService::formatTeacherName(QStringLiteral(u"مستر سامي")), QStringLiteral(u"مستر سامي"));
  EXPECT_EQ(TeachersService::formatAttribution(QString()), QStringLiteral(u"الأستاذ"));
  EXPECT_EQ(TeachersService::formatAttribution(QStringLiteral(u"سامي")), QStringLiteral(u"الأستاذ سامي"));
  EXPECT_EQ(TeachersService::formatGreeting(QString()), QStringLiteral(u"يا أستاذنا"));
  EXPECT_EQ(TeachersService::formatGreeting(QStringLiteral(u"يا مستر سامي")), QStringLiteral(u"يا مستر سامي"));
  EXPECT_EQ(TeachersService::formatGreeting(QStringLiteral(u"مستر سامي")), QStringLiteral(u"يا مستر سامي"));
  EXPECT_EQ(TeachersService::formatGreeting(QStringLiteral(u"سامي")), QStringLiteral(u"يا أ/ سامي"));
  EXPECT_EQ(TeachersService::cleanSummaryText(QStringLiteral(u"ملخص الوحدةالتصنيف: مذكرات")),
            QStringLiteral(u"ملخص الوحدة • التصنيف: مذكرات"));
}

TEST(KnownTeachers, EighteenValidNamesWithDistinctKeys) {
  const auto &teachers = TeachersService::knownTeachers();
  ASSERT_EQ(teachers.size(), 18);
  QStringList keys;
  for (const TeacherInfo &teacher : teachers) {
    EXPECT_TRUE(TeachersService::isValidTeacherName(teacher.name)) << teacher.name.toStdString();
    keys.append(TeachersService::teacherKey(teacher.name));
  }
  keys.removeDuplicates();
  EXPECT_EQ(keys.size(), 18);
}

}  // namespace
