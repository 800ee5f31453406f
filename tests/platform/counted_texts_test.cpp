// Every count the app shows goes through the one Arabic count rule: no text of a screen or a
// paper spells a number straight before the noun it counts, and the checker itself tells a
// count the rule would give from one it would not.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include "support/count_misfits.h"

namespace {

TEST(CountedTexts, TheCheckerFindsANounInAFormTheRuleWouldNotGive) {
  const struct {
    const char16_t *text;
    QStringList misfits;
  } cases[] = {
      {u"لديك 4 سؤال بدون إجابة", {QStringLiteral(u"4 سؤال")}},
      {u"الورقة العلاجية (1 نقاط تقوية)", {QStringLiteral(u"1 نقاط تقوية")}},
      {u"0 مجموعات • 12 طلاب", {QStringLiteral(u"0 مجموعات"), QStringLiteral(u"12 طلاب")}},
      {u"2 طالب • 14 سؤال • 1 ملف", {QStringLiteral(u"2 طالب"), QStringLiteral(u"14 سؤال"), QStringLiteral(u"1 ملف")}},
      {u"4 أسئلة • 11 درجة • 14 سؤالاً • 61 ملفاً • 105 درجات • 100 سؤال", {}},
      {u"الصفحة 3 / 5 صفحات", {}},
      {u"3 طالبات", {}},  // not a form of a counted noun
  };
  for (const auto &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(countMisfits(text), c.misfits) << text.toStdString();
  }
}

TEST(CountedTexts, TheCheckerFindsANumberSpeltBeforeItsNounInASource) {
  const QString source = QStringLiteral(
      u"a = QStringLiteral(u\"لديك %1 سؤال بدون إجابة\").arg(n);\n"
      u"b = QString::number(n) +\n    QStringLiteral(u\" طالب\");\n"
      u"c = arabicCount(n, arabic_nouns::question) + QStringLiteral(u\" بدون إجابة\");\n"
      u"d = QStringLiteral(u\"(%1 طالبة)\").arg(n);\n");
  EXPECT_EQ(countsSpeltBesideTheirNoun(source).size(), 2)
      << countsSpeltBesideTheirNoun(source).join(u'\n').toStdString();
  EXPECT_TRUE(countsSpeltBesideTheirNoun(source).value(1).startsWith(QStringLiteral("2: ")));
}

TEST(CountedTexts, NoScreenOrPaperSpellsANumberBeforeItsNoun) {
  QDirIterator files(QStringLiteral(TARNAVELO_APP_SOURCES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                     QDir::Files, QDirIterator::Subdirectories);
  int scanned = 0;
  QStringList found;
  while (files.hasNext()) {
    const QString path = files.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    ++scanned;
    for (const QString &place : countsSpeltBesideTheirNoun(QString::fromUtf8(file.readAll())))
      found << path.mid(QStringLiteral(TARNAVELO_APP_SOURCES).size() + 1) + QLatin1Char(':') + place;
  }
  EXPECT_GT(scanned, 100) << "the app's sources were not found";
  EXPECT_TRUE(found.isEmpty()) << "count these through arabicCount:\n" << qPrintable(found.join(QLatin1Char('\n')));
}

}  // namespace
