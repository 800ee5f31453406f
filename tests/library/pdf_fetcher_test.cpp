// The PDF search against a fake web server: direct files, pages that link to them, redirects,
// answers that are not PDFs, searches that find none, and which links it may follow at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QSet>
#include <QTcpServer>

#include "library/library_cache.h"
#include "library/pdf_fetcher.h"
#include "library/smart_classifier.h"
#include "platform/core/config.h"
#include "platform/core/log.h"
#include "support/coro.h"
#include "support/fake_http_endpoint.h"
#include "support/test_root.h"
#include "task_failure.h"

namespace {

const QByteArray kPdf = QByteArray("%PDF-1.4\n") + QByteArray(4000, 'x') + "\n%%EOF\n";

LoopbackHttpServer::Response answer(const QByteArray &body, const QByteArray &type, int status = 200) {
  LoopbackHttpServer::Response r;
  r.status = status;
  r.body = body;
  r.contentType = type;
  return r;
}

class PdfFetcherTest : public PlatformTest {
 protected:
  void SetUp() override {
    Config::setForTesting(Json{{"library", {{"allowLoopbackLinks", "true"}}}});
    logging::setSinkForTesting([this](const QString &line) { lines_ << line; });
  }
  void TearDown() override { logging::setSinkForTesting(nullptr); }
  Post post(const QString &id, std::optional<QString> fileUrl, const QString &article = {}) {
    Post p;
    p.id = id;
    p.fileUrl = std::move(fileUrl);
    p.articleUrl = article;
    return p;
  }
  QString link(const QString &path) { return http_.url(path).toString(); }
  static QStringList leftovers() {
    return QDir(PdfFetcher::previewCacheFolder()).entryList({QStringLiteral("*.part")}, QDir::Files);
  }
  FakeHttpEndpoint http_;
  QStringList lines_;
};

TEST_F(PdfFetcherTest, ADirectPdfIsCachedAndServedAgainWithoutTheNetwork) {
  http_.respond(QStringLiteral("/notes.pdf"), answer(kPdf, "application/pdf"));
  QList<double> progress;
  const Post p = post(QStringLiteral("42"), link(QStringLiteral("/notes.pdf")));
  const QString file = runTask(PdfFetcher::obtainPdf(p, [&](double v) { progress << v; }));
  EXPECT_EQ(file, PdfFetcher::cacheFilePath(p));
  EXPECT_TRUE(PdfFetcher::isPdf(file));
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.first(), 0.0);
  EXPECT_EQ(progress.last(), 1.0);
  EXPECT_EQ(http_.requestsTo(QStringLiteral("/notes.pdf")).size(), 1);
  EXPECT_EQ(http_.requestsTo(QStringLiteral("/notes.pdf")).first().headers.value("user-agent"), "Mozilla/5.0");
  runTask(PdfFetcher::obtainPdf(p, {}));
  EXPECT_EQ(http_.requestsTo(QStringLiteral("/notes.pdf")).size(), 1);
}

TEST_F(PdfFetcherTest, APageLeadsToItsPdfThroughARedirectAndEachLinkIsTriedOnce) {
  const QByteArray page =
      "<html><body><a href='mailto:a@b.c'>mail</a><a href='http://192.168.1.10/x.pdf'>lan</a>"
      "<a href='http://localhost:1/y.pdf'>local</a><a href='/page.html'>page</a>"
      "<iframe src='/go.pdf'></iframe><a href='/go.pdf'>again</a></body></html>";
  http_.respond(QStringLiteral("/article"), answer(page, "text/html; charset=utf-8"));
  LoopbackHttpServer::Response moved = answer({}, "text/plain", 302);
  moved.headers = {{"Location", "/files/real.pdf"}};
  http_.respond(QStringLiteral("/go.pdf"), moved);
  http_.respond(QStringLiteral("/files/real.pdf"), answer(kPdf, "application/pdf"));
  const QString file =
      runTask(PdfFetcher::obtainPdf(post(QStringLiteral("7"), std::nullopt, link(QStringLiteral("/article"))), {}));
  EXPECT_TRUE(PdfFetcher::isPdf(file));
  EXPECT_EQ(http_.requestsTo(QStringLiteral("/go.pdf")).size(), 1);
  EXPECT_TRUE(http_.requestsTo(QStringLiteral("/page.html")).isEmpty());
}

TEST_F(PdfFetcherTest, WhatIsNotAPdfIsNeverKeptAsTheFile) {
  const struct {
    const char *name;
    QByteArray body;
    QByteArray type;
  } cases[] = {
      {"an html page without links", "<html><body>Sorry</body></html>", "application/pdf"},
      {"an empty body", "", "application/pdf"},
      {"a pdf head of seven bytes", "%PDF-1.", "application/pdf"},
      {"three MiB of something else", QByteArray(3 * 1024 * 1024, 'z'), "application/octet-stream"},
      {"a pdf served as a large html page", QByteArray("%PDF-1.4\n") + QByteArray(2200000, 'x'), "text/html"},
  };
  int n = 0;
  for (const auto &c : cases) {
    const QString path = QStringLiteral("/bad%1.pdf").arg(n++);
    http_.respond(path, answer(c.body, c.type));
    const Post p = post(QStringLiteral("bad%1").arg(n), link(path));
    EXPECT_TRUE(failureOf([&] { return PdfFetcher::obtainPdf(p, {}); })) << c.name;
    EXPECT_FALSE(QFile::exists(PdfFetcher::cacheFilePath(p))) << c.name;
    EXPECT_TRUE(leftovers().isEmpty()) << c.name;
  }
  http_.respond(QStringLiteral("/missing.pdf"), answer("gone", "text/plain", 404));
  EXPECT_TRUE(failureOf(
      [&] { return PdfFetcher::obtainPdf(post(QStringLiteral("m"), link(QStringLiteral("/missing.pdf"))), {}); }));
  // No article and no usable link: the search ends at once.
  EXPECT_TRUE(failureOf(
      [&] { return PdfFetcher::obtainPdf(post(QStringLiteral("none"), QStringLiteral("ftp://x/y.pdf")), {}); }));
}

// Links that cannot be reached, a refusing server or no link at all end in the one sentence of a
// search that found no PDF: the file page gives its own advice, and the cause goes to the log.
TEST_F(PdfFetcherTest, ASearchWithoutAPdfEndsInOneSentenceWhateverTheCause) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  const QString nowhere = QStringLiteral("http://127.0.0.1:%1/notes.pdf").arg(port);
  http_.respond(QStringLiteral("/gone.pdf"), answer("gone", "text/plain", 404));
  const QString noPdf = QStringLiteral(u"تعذر العثور على PDF صالح. قد يكون الرابط خاصًا أو غير متاح.");
  const struct {
    const char *name;
    Post file;
  } cases[] = {
      {"unreachable", post(QStringLiteral("off1"), nowhere)},
      {"unreachable and refused", post(QStringLiteral("off3"), nowhere, link(QStringLiteral("/gone.pdf")))},
      {"no link at all", post(QStringLiteral("off4"), std::nullopt)},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(failureOf([&] { return PdfFetcher::obtainPdf(c.file, {}); }), noPdf) << c.name;
    EXPECT_TRUE(leftovers().isEmpty()) << c.name;
  }
  // An article page that cannot be reached ends the search with that failure.
  EXPECT_TRUE(
      failureOf([&] { return PdfFetcher::obtainPdf(post(QStringLiteral("off2"), std::nullopt, nowhere), {}); }));
}

TEST_F(PdfFetcherTest, OnlyPublicWebLinksThatMayHoldAPdfAreCandidates) {
  const QUrl base(QStringLiteral("https://example.org/2025/09/page.html"));
  const struct {
    const char *raw;
    const char *expected;  // nullptr: refused
  } cases[] = {
      {"https://drive.google.com/file/d/AbC_9-z/view?resourcekey=k1",
       "https://drive.usercontent.google.com/download?id=AbC_9-z&export=download&resourcekey=k1"},
      {"https://drive.google.com/open?id=XyZ", "https://drive.usercontent.google.com/download?id=XyZ&export=download"},
      {"https://drive.usercontent.google.com/download?id=Q1&confirm=t",
       "https://drive.usercontent.google.com/download?id=Q1&confirm=t"},
      {"https://drive.google.com/open?id=bad.id", nullptr},
      {"https://drive.google.com/drive/folders", nullptr},
      {"files/Unit1.PDF", "https://example.org/2025/09/files/Unit1.PDF"},
      {"https://cdn.example.org/get?f=unit.pdf", "https://cdn.example.org/get?f=unit.pdf"},
      {"https://example.org/page", nullptr},
      {"mailto:someone@example.org", nullptr},
      {"javascript:alert(1)", nullptr},
      {"http://10.1.2.3/a.pdf", nullptr},
      {"http://169.254.169.254/latest.pdf", nullptr},
      {"http://[::1]/a.pdf", nullptr},
      {"http://printer.local/a.pdf", nullptr},
  };
  Config::setForTesting(Json::object());
  for (const auto &c : cases) {
    const auto got = PdfFetcher::candidate(QString::fromLatin1(c.raw), base);
    if (c.expected) {
      ASSERT_TRUE(got) << c.raw;
      EXPECT_EQ(got->toString(), QString::fromLatin1(c.expected)) << c.raw;
    } else {
      EXPECT_FALSE(got) << c.raw << " -> " << got->toString().toStdString();
    }
  }
  EXPECT_FALSE(PdfFetcher::candidate(QStringLiteral("http://127.0.0.1/a.pdf"), base));
}

// The backup catalogue among the assets covers every grade, term and kind, and its shipped
// files open with no network at all.
TEST_F(PdfFetcherTest, TheShippedBackupOpensItsOwnPdfsWithoutTheNetwork) {
  const PostList posts = runTask(LibraryCache::loadCachedPosts());
  QSet<QString> grades, terms, kinds;
  PostList shipped;
  for (const Post &p : posts) {
    grades << p.grade->gradeId;
    terms << p.term;
    kinds << p.kind;
    if (PdfFetcher::bundledCopy(p)) shipped << p;
  }
  EXPECT_EQ(grades.size(), libraryGrades().size());
  EXPECT_EQ(terms,
            (QSet<QString>{QStringLiteral(u"الترم الأول"), QStringLiteral(u"الترم الثاني"), QStringLiteral(u"الكل")}));
  EXPECT_EQ(kinds.size(), 10);
  ASSERT_GE(shipped.size(), 12);
  for (const Post &p : shipped) {
    const QString file = runTask(PdfFetcher::obtainPdf(p, {}));
    QPdfDocument document;
    ASSERT_EQ(document.load(file), QPdfDocument::Error::None) << p.id.toStdString();
    EXPECT_EQ(QString::number(document.pageCount()), p.pageCount) << p.id.toStdString();
  }
  EXPECT_TRUE(http_.requests().isEmpty());
}

TEST_F(PdfFetcherTest, FileNamesFromTitlesAreSafe) {
  const struct {
    QString title;
    QString name;
  } cases[] = {
      {QStringLiteral(u"مذكرة: الوحدة 1/2?"), QStringLiteral(u"مذكرة الوحدة 12.pdf")},
      {QStringLiteral("\\/:*?\"<>|"), QStringLiteral("vespra_file.pdf")},
      {QStringLiteral("../../etc/passwd"), QStringLiteral("etcpasswd.pdf")},
      {QStringLiteral("notes.pdf"), QStringLiteral("notes.pdf.pdf")},
      {QString(100, QLatin1Char('a')), QString(80, QLatin1Char('a')) + QStringLiteral(".pdf")},
  };
  for (const auto &c : cases) EXPECT_EQ(PdfFetcher::safeName(c.title), c.name) << c.title.toStdString();
}

}  // namespace
