// The catalogue JSON form of a library file, its search text, newness and the two hashes.
#include <gtest/gtest.h>

#include "library/post.h"
#include "library/text_hashes.h"
#include "platform/core/clock.h"
#include "support/test_root.h"

namespace {

class PostRecordTest : public PlatformTest {};

TEST_F(PostRecordTest, AnObjectWithOnlyATitleTakesEveryDefault) {
  const Post p = Post::fromJson(Json{{"title", "Grammar revision for prep 2"}});
  EXPECT_TRUE(p.id.isEmpty());
  EXPECT_TRUE(p.articleUrl.isEmpty());
  EXPECT_EQ(p.summary, "Grammar revision for prep 2");
  ASSERT_TRUE(p.grade);
  EXPECT_EQ(p.grade->gradeId, "m2");
  EXPECT_EQ(p.term, QStringLiteral(u"الكل"));
  EXPECT_EQ(p.kind, QStringLiteral(u"مراجعات"));
  EXPECT_EQ(p.author, QStringLiteral(u"غير مذكور"));
  EXPECT_EQ(p.pageCount, QStringLiteral(u"كامل (PDF)"));
  EXPECT_EQ(p.fileSize, QStringLiteral(u"تحميل مباشر"));
  EXPECT_FALSE(p.fileUrl || p.previewUrl || p.published);
  EXPECT_EQ(Post::fromJson(Json{{"title", "nothing known"}}).grade->gradeId, "general");
}

TEST_F(PostRecordTest, GradeIdsAndTermsAreRewrittenByTheirRules) {
  const struct {
    Json object;
    const char *grade;
    const char16_t *term;
  } cases[] = {
      {Json{{"gradeId", "g5"}}, "p5", u"الكل"},
      {Json{{"gradeId", "sec2"}, {"term", "2"}}, "s2", u"الترم الثاني"},
      {Json{{"gradeId", "prep_general"}, {"term", "كل الترمات"}}, "m1", u"الكل"},
      {Json{{"gradeId", "gx"}, {"title", "الصف الأول الثانوي"}}, "s1", u"الكل"},
      {Json{{"gradeId", "p4"}, {"term", "ترم صيفي"}}, "p4", u"ترم صيفي"},
      {Json{{"gradeId", "p4"}, {"term", "الكل"}, {"title", "october tests"}}, "p4", u"الترم الأول"},
  };
  for (const auto &c : cases) {
    const Post p = Post::fromJson(c.object);
    EXPECT_EQ(p.grade->gradeId, QString::fromLatin1(c.grade)) << c.object.dump();
    EXPECT_EQ(p.term, QString::fromUtf16(c.term)) << c.object.dump();
  }
}

TEST_F(PostRecordTest, DriveLinksGiveAPreviewAndACover) {
  const Post p = Post::fromJson(Json{{"fileUrl", "https://drive.google.com/file/d/AbC_1-x/view?usp=drive_link"}});
  EXPECT_EQ(p.previewUrl.value_or(QString()), "https://drive.google.com/file/d/AbC_1-x/preview");
  EXPECT_EQ(p.image, "https://lh3.googleusercontent.com/d/AbC_1-x=s800");
  EXPECT_FALSE(Post::fromJson(Json{{"fileUrl", "https://example.org/a.pdf"}}).previewUrl);
  EXPECT_EQ(Post::fromJson(Json{{"kind", "ملفات تعليمية"}, {"title", "exam"}}).kind, QStringLiteral(u"امتحانات"));
  EXPECT_EQ(Post::fromJson(Json{{"kind", "Custom"}}).kind, "Custom");
}

TEST_F(PostRecordTest, WronglyTypedValuesRefuseTheEntry) {
  for (const Json &bad : {Json{{"title", 5}}, Json{{"labels", "x"}}, Json{{"labels", {1}}}, Json{{"gradeId", 4}},
                          Json{{"fileUrl", true}}, Json{{"pageCount", 12}}})
    EXPECT_THROW(Post::fromJson(bad), std::runtime_error) << bad.dump();
  // Any value is an id, by its text.
  EXPECT_EQ(Post::fromJson(Json{{"id", 42}}).id, "42");
  EXPECT_EQ(Post::fromJson(Json{{"id", {1, 2}}}).id, "[1,2]");
  EXPECT_EQ(Post::fromJson(Json{{"id", {{"x", 1}}}}).id, R"({"x":1})");
}

TEST_F(PostRecordTest, TheWrittenFormReadsBackToTheSameRecord) {
  const Post p = Post::fromJson(Json{{"id", "7"},
                                     {"title", "Unit 3 test"},
                                     {"labels", {"p6", "Exams"}},
                                     {"gradeId", "p6"},
                                     {"term", "الترم الأول"},
                                     {"author", "مستر أحمد سمير"},
                                     {"pageCount", "غير مذكور"},
                                     {"fileUrl", "https://example.org/u3.pdf"},
                                     {"published", "2026-03-01T08:00:00Z"}});
  const Json written = p.toJson();
  std::vector<std::string> keys;
  for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "title", "articleUrl", "image", "summary", "labels", "gradeId",
                                            "term", "kind", "author", "pageCount", "fileSize", "fileUrl", "previewUrl",
                                            "published"}));
  EXPECT_TRUE(written["previewUrl"].is_null());
  EXPECT_EQ(written["published"], "2026-03-01T08:00:00.000Z");
  const Post back = Post::fromJson(written);
  EXPECT_EQ(back.toJson(), written);
  EXPECT_EQ(back.pageCount, QStringLiteral(u"كامل (PDF)"));
  EXPECT_EQ(back.author, QStringLiteral(u"مستر أحمد سمير"));
}

TEST_F(PostRecordTest, NewnessEndsAtTwentyTwoWholeDays) {
  QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
  Clock::setNowForTesting([now] { return now; });
  Post p;
  EXPECT_FALSE(p.isNew());
  for (const auto &[age, fresh] :
       std::vector<std::pair<qint64, bool>>{{21 * 86400 + 23 * 3600, true}, {22 * 86400, false}, {-3600, true}}) {
    p.published = now.addSecs(-age);
    EXPECT_EQ(p.isNew(), fresh) << age;
  }
}

TEST_F(PostRecordTest, SearchTextIsNormalisedOnce) {
  Post p;
  p.title = QStringLiteral(u"مراجعة نهائية");
  p.author = QStringLiteral(u"مستر أحمد");
  p.labels = {QStringLiteral("Grammar")};
  EXPECT_EQ(p.searchIndex(), QStringLiteral(u"مراجعه نهائيه  مستر احمد grammar"));
  EXPECT_EQ(&p.searchIndex(), &p.searchIndex());
  // A summary that only repeats the title is searched once, as the title.
  const auto withSummary = [](const QString &summary) {
    Post q;
    q.title = QStringLiteral(u"مراجعة نهائية");
    q.summary = summary;
    q.author = QStringLiteral(u"مستر أحمد");
    q.labels = {QStringLiteral("Grammar")};
    return q.searchIndex();
  };
  EXPECT_EQ(withSummary(QStringLiteral(u"مراجعة نهائيّة")), QStringLiteral(u"مراجعه نهائيه  مستر احمد grammar"));
  EXPECT_EQ(withSummary(QStringLiteral("Final revision")),
            QStringLiteral(u"مراجعه نهائيه final revision مستر احمد grammar"));
}

TEST_F(PostRecordTest, AFeedEntryTakesItsFactsOutOfTheBody) {
  const auto entry = [](const QString &body, Json extra = Json::object()) {
    Json e{{"id", {{"$t", "tag:blogger.com,1999:blog-1.post-77"}}},
           {"title", {{"$t", "Unit 1 revision prep 2 first term"}}},
           {"link", Json::array({Json{{"rel", "replies"}, {"href", "https://blog.test/77#c"}},
                                 Json{{"rel", "alternate"}, {"href", "https://blog.test/2025/10/77.html"}}})},
           {"category", Json::array({Json{{"term", "مراجعات"}}, Json{{"term", ""}}})},
           {"content", {{"$t", json::toStd(body)}}},
           {"published", {{"$t", "2026-10-01T09:00:00.000+02:00"}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) e[it.key()] = it.value();
    return Post::fromEntry(e);
  };
  const Post webThenPdf = entry(
      QStringLiteral(u"<div>إعداد: مستر أحمد حسن</div><p>عدد الصفحات: ٢٤</p><p>حجم الملف: 3.5 MB</p>"
                     u"<a href='https://blog.test/about'>about</a><a href='https://files.test/unit1.PDF'>get</a>"));
  EXPECT_EQ(webThenPdf.id, "tag:blogger.com,1999:blog-1.post-77");
  EXPECT_EQ(webThenPdf.articleUrl, "https://blog.test/2025/10/77.html");
  EXPECT_EQ(webThenPdf.labels, QStringList{QStringLiteral(u"مراجعات")});
  EXPECT_EQ(webThenPdf.fileUrl.value_or(QString()), "https://files.test/unit1.PDF");
  EXPECT_EQ(webThenPdf.previewUrl.value_or(QString()),
            "https://docs.google.com/gview?embedded=1&url=https%3A%2F%2Ffiles.test%2Funit1.PDF");
  EXPECT_EQ(webThenPdf.pageCount, QStringLiteral(u"٢٤"));
  EXPECT_EQ(webThenPdf.fileSize, "3.5 MB");
  EXPECT_TRUE(webThenPdf.author.contains(QStringLiteral(u"أحمد حسن"))) << webThenPdf.author.toStdString();
  EXPECT_EQ(webThenPdf.grade->gradeId, "m2");
  EXPECT_EQ(webThenPdf.term, QStringLiteral(u"الترم الأول"));
  EXPECT_EQ(webThenPdf.kind, QStringLiteral(u"مراجعات"));
  ASSERT_TRUE(webThenPdf.published);

  const Post drive = entry(QStringLiteral("<a href='https://drive.google.com/file/d/AbC_9-x/view'>x</a>"));
  EXPECT_EQ(drive.fileUrl.value_or(QString()), "https://drive.google.com/uc?export=download&id=AbC_9-x");
  EXPECT_EQ(drive.previewUrl.value_or(QString()), "https://drive.google.com/file/d/AbC_9-x/preview");
  EXPECT_EQ(drive.image, "https://lh3.googleusercontent.com/d/AbC_9-x=s800");
  EXPECT_EQ(drive.pageCount, QStringLiteral(u"غير مذكور"));

  const QString long221(221, QLatin1Char('a'));
  EXPECT_EQ(entry(long221).summary, QString(220, QLatin1Char('a')) + QStringLiteral("..."));
  EXPECT_EQ(entry(long221.left(220)).summary, long221.left(220));

  const struct {
    const char *thumbnail;
    const char *cover;
  } thumbnails[] = {
      {"https://img.test/a/s72-c/x.jpg", "https://img.test/a/s1200/x.jpg"},
      {"https://img.test/x=s72-c", "https://img.test/x=s1200"},
      {"https://img.test/x=s72-c&v=2", "https://img.test/x=s1200&v=2"},
  };
  for (const auto &t : thumbnails)
    EXPECT_EQ(entry(QString(), Json{{"media$thumbnail", {{"url", t.thumbnail}}}}).image, t.cover) << t.thumbnail;
  EXPECT_EQ(entry(QStringLiteral("<p><img src='https://img.test/b/s72/y.png'></p>")).image,
            "https://img.test/b/s1200/y.png");

  const Post bare = Post::fromEntry(Json::object());
  EXPECT_EQ(bare.title, QStringLiteral(u"بدون عنوان"));
  EXPECT_EQ(bare.author, QStringLiteral(u"غير مذكور"));
  EXPECT_EQ(bare.grade->gradeId, "general");
  EXPECT_FALSE(bare.fileUrl || bare.published);
  EXPECT_THROW(Post::fromEntry(Json{{"link", "not a list"}}), std::runtime_error);
  EXPECT_THROW(Post::fromEntry(Json{{"title", "not a map"}}), std::runtime_error);
}

TEST(TextHashesTest, JenkinsPathHashAndFnvAgainstKnownValues) {
  const struct {
    const char16_t *path;
    const char *hash;
  } paths[] = {{u"", "1"},
               {u"a", "170824770"},
               {u"/home/pupil/Documents/downloads/notes.pdf", "733452169"},
               {u"C:\\Users\\مها\\ملف.pdf", "1021837986"}};
  for (const auto &c : paths) EXPECT_EQ(pathHash(QString::fromUtf16(c.path)), QString::fromLatin1(c.hash));
  const struct {
    const char *bytes;
    const char *hash;
  } fnv[] = {{"", "811c9dc5"}, {"a", "e40c292c"}, {"foobar", "bf9cf968"}, {"42|https://x/a.pdf", "1d4773e2"}};
  for (const auto &c : fnv) EXPECT_EQ(fnv1aHex(QByteArray(c.bytes)), QString::fromLatin1(c.hash));
}

}  // namespace
