// The repository's merge of the blog's exam index with the catalogue, its unit labels, its book
// lists and the filters they share.
#include <gtest/gtest.h>

#include "library/exam_repository.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "support/test_root.h"

namespace {

Post catalogueFile(const Json &extra) {
  Json o{{"id", "c"}, {"title", "file"}, {"gradeId", "p4"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
  return Post::fromJson(o);
}

class ExamRepositoryTest : public PlatformTest {};

TEST_F(ExamRepositoryTest, TheBuiltInIndexStandsAloneAndOpensBuiltRecords) {
  const QList<ExamRepoEntry> entries = ExamRepository::mergedExamEntries({});
  ASSERT_EQ(entries.size(), 71);
  int badged = 0;
  for (const ExamRepoEntry &e : entries) {
    EXPECT_EQ(e.term, QStringLiteral(u"الترم الأول"));
    EXPECT_FALSE(e.file);
    if (e.badge) ++badged;
  }
  EXPECT_EQ(badged, 4);
  EXPECT_EQ(entries[10].badge.value_or(QString()), QStringLiteral(u"أحدث المواصفات"));
  EXPECT_TRUE(entries[0].articleUrl.endsWith(QLatin1String("/2025/09/prim1-term1-unit1-test-pdf.html")));
  EXPECT_TRUE(entries[25].articleUrl.endsWith(QLatin1String("/2025/11/prim5-term1-november-tests.html")));
  EXPECT_TRUE(entries[70].articleUrl.endsWith(QLatin1String("/2025/12/sec3-unit1-4-test.html")));

  const Post built = ExamRepository::recordFor(entries[0]);
  EXPECT_EQ(built.title, QStringLiteral(u"اختبار الوحدة الأولى - الصف الأول الابتدائي (الترم الأول)"));
  EXPECT_EQ(built.id, entries[0].articleUrl);
  EXPECT_EQ(built.kind, QStringLiteral(u"اختبارات"));
  EXPECT_EQ(built.labels, (QStringList{QStringLiteral(u"الصف الأول الابتدائي"), QStringLiteral(u"اختبارات"),
                                       QStringLiteral(u"الوحدة الأولى")}));
  EXPECT_FALSE(built.fileUrl || built.published);
  EXPECT_TRUE(ExamRepository::assessmentBooks({}).isEmpty());
  EXPECT_TRUE(ExamRepository::schoolBooks({}).isEmpty());
}

TEST_F(ExamRepositoryTest, CatalogueFilesJoinTheIndexByTheirLinkKey) {
  const QString first = ExamRepository::builtInEntries()[0].articleUrl;
  const QString second = ExamRepository::builtInEntries()[1].articleUrl;
  QString asHttp = first;
  asHttp.replace(QStringLiteral("https://"), QStringLiteral("http://"));
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 22), QTime(12, 0)));
  const PostList catalogue{
      catalogueFile({{"id", "a"}, {"articleUrl", json::toStd(asHttp + "?m=1")}, {"term", "2"}}),
      catalogueFile({{"id", "b"}, {"articleUrl", json::toStd(second)}, {"term", "الكل"}}),
      catalogueFile({{"id", "u1"},
                     {"title", "Unit 1 TEST"},
                     {"articleUrl", "https://blog.test/u1"},
                     {"published", "2026-12-01T12:00:00"}}),
      catalogueFile({{"id", "u1b"},
                     {"title", "unit 1 exam again"},
                     {"articleUrl", "https://blog.test/u1b"},
                     {"published", "2026-11-30T12:00:00"}}),
      catalogueFile({{"id", "same"}, {"title", "unit 1 exam copy"}, {"articleUrl", " https://blog.test/u1b "}}),
      catalogueFile(
          {{"id", "kind"}, {"title", "nothing said"}, {"kind", "اختبارات"}, {"articleUrl", "https://blog.test/k"}}),
      catalogueFile({{"id", "notes"}, {"title", "booklet"}, {"articleUrl", "https://blog.test/n"}}),
      catalogueFile({{"id", "nolink"}, {"title", "exam without link"}}),
  };
  const QList<ExamRepoEntry> merged = ExamRepository::mergedExamEntries(catalogue);
  ASSERT_EQ(merged.size(), 74);
  EXPECT_EQ(merged[0].file->id, "a");
  EXPECT_EQ(merged[0].term, QStringLiteral(u"الترم الثاني"));
  EXPECT_EQ(merged[1].file->id, "b");
  EXPECT_EQ(merged[1].term, QStringLiteral(u"الترم الأول"));  // "both terms" keeps the index's term
  EXPECT_EQ(merged[71].file->id, "u1");
  EXPECT_EQ(merged[71].unitLabel, QStringLiteral(u"الوحدة الأولى"));
  EXPECT_EQ(merged[71].fileLabel, "PDF 5");                                  // p4 has four of its own
  EXPECT_EQ(merged[71].badge.value_or(QString()), QStringLiteral(u"جديد"));  // 21 whole days
  EXPECT_EQ(merged[72].fileLabel, "PDF 6");
  EXPECT_FALSE(merged[72].badge);  // 22 days
  EXPECT_EQ(merged[73].file->id, "kind");
  EXPECT_EQ(merged[73].unitLabel, QStringLiteral(u"امتحانات شاملة ونماذج"));
  Clock::resetForTesting();
}

TEST_F(ExamRepositoryTest, UnitLabelsFollowTheFirstRuleTheTitleHolds) {
  const struct {
    const char16_t *title;
    const char16_t *label;
  } cases[] = {
      {u"امتحان الوحدات 1 + 2 + 3 + 4", u"الوحدة 1 + 2 + 3 + 4"},
      {u"Units 1-3 test", u"الوحدة 1 + 2 + 3"},
      {u"اختبار الوحدة الأولى والثانية", u"الوحدة 1 + 2"},
      {u"امتحانات شهر أكتوبر", u"اختبارات الشهور"},
      {u"Unit 10 exam", u"الوحدة العاشرة"},
      {u"UNIT 1 exam", u"الوحدة الأولى"},
      {u"امتحان الوحدة الخامسة", u"الوحدة الخامسة"},
      {u"امتحان الوحدة العاشرة", u"الوحدة العاشرة"},
      {u"نماذج امتحانات", u"امتحانات شاملة ونماذج"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ExamRepository::detectUnitLabel(QString::fromUtf16(c.title)), QString::fromUtf16(c.label))
        << QString::fromUtf16(c.title).toStdString();
}

TEST_F(ExamRepositoryTest, BooksAndFiltersNarrowByTermAndStage) {
  const PostList catalogue{
      catalogueFile({{"id", "assess"}, {"title", "كتاب التقييمات الأسبوعية"}, {"term", "الترم الأول"}}),
      catalogueFile({{"id", "school"}, {"title", "كتاب الوزارة"}, {"gradeId", "m2"}, {"term", "الترم الثاني"}}),
      catalogueFile({{"id", "both"}, {"title", "Student Book أداءات"}, {"gradeId", "s1"}}),
  };
  QStringList assessments, books;
  for (const Post &p : ExamRepository::assessmentBooks(catalogue)) assessments << p.id;
  for (const Post &p : ExamRepository::schoolBooks(catalogue)) books << p.id;
  EXPECT_EQ(assessments, (QStringList{"assess", "both"}));
  EXPECT_EQ(books, (QStringList{"school", "both"}));

  const auto prep = ExamRepository::gradeById(QStringLiteral("m2"));
  const QString preparatory = QStringLiteral(u"المرحلة الإعدادية");
  const struct {
    const char16_t *itemTerm;
    std::optional<GradeDef> grade;
    const char16_t *termFilter;
    std::optional<QString> stage;
    bool passes;
  } cases[] = {
      {u"الترم الأول", prep, u"الكل", std::nullopt, true},
      {u"الترم الأول", prep, u"الترم الثاني", std::nullopt, false},
      {u"الكل", prep, u"الترم الثاني", std::nullopt, true},
      {u"الترم الثاني", prep, u"الترم الثاني", preparatory, true},
      {u"الترم الثاني", ExamRepository::gradeById(QStringLiteral("p4")), u"الكل", preparatory, false},
      {u"الترم الأول", std::nullopt, u"الكل", std::nullopt, true},
      {u"الترم الأول", std::nullopt, u"الكل", preparatory, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(
        ExamRepository::passes(QString::fromUtf16(c.itemTerm), c.grade, QString::fromUtf16(c.termFilter), c.stage),
        c.passes)
        << QString::fromUtf16(c.itemTerm).toStdString() << " / " << QString::fromUtf16(c.termFilter).toStdString();
}

}  // namespace
