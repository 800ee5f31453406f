#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "curriculum/curriculum_daily_tips.h"

// The authored tips: the count of every list, the fields every tip needs and the fixed rows.
TEST(CurriculumDailyTips, ContentHasTheCountsAndShapes) {
  const QHash<QString, int> counts = {{"s3", 9}, {"s2", 8}, {"s1", 8}, {"m3", 8}, {"m2", 7}, {"m1", 7}, {"p6", 6},
                                      {"p5", 6}, {"p4", 6}, {"p3", 5}, {"p2", 4}, {"p1", 3}, {"kg", 4}, {"general", 4}};
  int total = 0;
  QSet<QString> titles;
  auto checkTip = [&titles](const EnglishTip &tip, const QString &key) {
    EXPECT_FALSE(tip.title.isEmpty()) << key.toStdString();
    EXPECT_TRUE(tip.title.contains('(') && tip.title.endsWith(')')) << tip.title.toStdString();
    EXPECT_FALSE(tip.ruleLine.isEmpty()) << tip.title.toStdString();
    EXPECT_FALSE(tip.explanationAr.isEmpty()) << tip.title.toStdString();
    EXPECT_FALSE(tip.tag.isEmpty()) << tip.title.toStdString();
    EXPECT_EQ(tip.gradeKey, key);
    for (const QString &line : tip.examples.split('\n')) EXPECT_TRUE(line.startsWith(u"• ")) << line.toStdString();
    EXPECT_FALSE(titles.contains(tip.title)) << "repeated: " << tip.title.toStdString();
    titles.insert(tip.title);
  };
  for (const QString &key : curriculumTipGradeKeys()) {
    const QList<EnglishTip> &tips = getCurriculumTipsForGrade(key, false);
    EXPECT_EQ(tips.size(), counts.value(key)) << key.toStdString();
    for (const EnglishTip &tip : tips) checkTip(tip, key);
    total += tips.size();
  }
  const QList<EnglishTip> &teachers = getCurriculumTipsForGrade(QStringLiteral("p4"), true);
  EXPECT_EQ(teachers.size(), 10);
  for (const EnglishTip &tip : teachers) checkTip(tip, QStringLiteral("teacher"));
  EXPECT_EQ(total + teachers.size(), 95);

  const EnglishTip &s3 = getCurriculumTipsForGrade(QStringLiteral("s3"), false).first();
  EXPECT_EQ(s3.title, QStringLiteral(u"المضارع التام البسيط مقابل المستمر (Present Perfect Simple vs Continuous)"));
  EXPECT_EQ(s3.ruleLine, QStringLiteral("Have/Has + P.P. (Quantity) vs Have/Has been + V-ing (Duration)"));
  EXPECT_EQ(s3.tag, QStringLiteral(u"Unit 1 • قواعد المنهج"));
  EXPECT_EQ(s3.examples.count('\n'), 1);
  const EnglishTip &teacher = teachers.first();
  EXPECT_EQ(teacher.title, QStringLiteral(u"أسئلة التحقق من استيعاب المفهوم (Concept Checking Questions)"));
  EXPECT_EQ(teacher.tag, QStringLiteral(u"طرق التدريس • CCQs"));
  EXPECT_EQ(teacher.examples.count('\n'), 2);
}

TEST(CurriculumDailyTips, GradeIdsMapOntoTipKeys) {
  const QList<QPair<std::optional<QString>, QString>> cases = {
      {std::nullopt, "s3"}, {QString(), "s3"},  {"prep4", "s3"}, {" SEC2_BAC ", "s2"},
      {"KG2", "kg"},        {"primary5", "p5"}, {"prep1", "m1"}, {"general", "general"},
      {"sec3", "s3"},       {"p1", "p1"},       {"bac", "s2"},   {"m3", "m3"},
  };
  for (const auto &[input, key] : cases)
    EXPECT_EQ(normalizeCurriculumTipGradeId(input), key) << input.value_or("<none>").toStdString();
  EXPECT_EQ(getCurriculumTipsForGrade(QStringLiteral("primary5"), false).size(), 6);
}

TEST(CurriculumDailyTips, GradeTitleFollowsTheTeacherFlagOrTheRole) {
  EXPECT_EQ(getCurriculumGradeTitle(QStringLiteral("m2"), false, true), QStringLiteral(u"الصف الثاني الإعدادي"));
  EXPECT_EQ(getCurriculumGradeTitle(QStringLiteral("m2"), std::nullopt, true), QStringLiteral(u"خاص بالمعلمين"));
  EXPECT_EQ(getCurriculumGradeTitle(QStringLiteral("m2"), std::nullopt, false),
            QStringLiteral(u"الصف الثاني الإعدادي"));
  EXPECT_EQ(getCurriculumGradeTitle(QStringLiteral("kg"), false), QStringLiteral(u"رياض الأطفال (KG)"));
  EXPECT_EQ(getCurriculumGradeTitle(QStringLiteral("prep9"), false), QStringLiteral(u"الصف الثالث الثانوي"));
}
