// The library's screens as a pupil meets them: the grid's filters, the reader's memory of page
// and highlights across openings, and a download with its progress into the downloads list.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "library/downloads_service.h"
#include "library/reader_memory.h"
#include "library_screens/file_details_page.h"
#include "library_screens/library_home_page.h"
#include "library_screens/local_pdf_reader_page.h"
#include "library_screens/pdf_page_canvas.h"
#include "platform/config.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/workspace_files.h"
#include "support/coro.h"
#include "support/sample_pdf.h"
#include "support/fake_http_endpoint.h"
#include "support/test_root.h"

namespace {

Post file(const char *id, const char *title, const char *grade, const char *term, const char *kind) {
  return Post::fromJson(Json{{"id", id}, {"title", title}, {"gradeId", grade}, {"term", term}, {"kind", kind}});
}

class LibraryScreensTest : public PlatformTest {
 protected:
  void SetUp() override {
    navigator_ = std::make_unique<Navigator>();
    Navigator::setRoot(navigator_.get());
    WorkspaceFiles::setDesktopForTesting([](const QUrl &, bool) { return true; });
  }
  void TearDown() override {
    Navigator::setRoot(nullptr);
    navigator_.reset();
    WorkspaceFiles::resetForTesting();
  }
  QString writePdf() {
    const QString path = Folders::ensure(Folders::documents()) + QStringLiteral("/revision.pdf");
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(samplePdf(3));
    return path;
  }
  std::unique_ptr<Navigator> navigator_;
};

TEST_F(LibraryScreensTest, TheGridNarrowsByGradeTermKindSearchAndFavourites) {
  const PostList posts{file("1", "Grammar booklet", "p4", "الترم الأول", "قواعد"),
                       file("2", "امتحان الوحدة الأولى", "p4", "الترم الثاني", "امتحانات"),
                       file("3", "Exam for prep 1", "m1", "الترم الأول", "امتحانات")};
  const struct {
    LibraryFilter filter;
    QStringList ids;
  } cases[] = {
      {LibraryFilter{QStringLiteral("p4")}, {"1", "2"}},
      {LibraryFilter{std::nullopt, QStringLiteral(u"الترم الأول")}, {"1", "3"}},
      {LibraryFilter{std::nullopt, QStringLiteral(u"الكل"), QStringLiteral(u"امتحانات")}, {"2", "3"}},
      {LibraryFilter{std::nullopt, QStringLiteral(u"الكل"), QStringLiteral(u"الكل"), QStringLiteral(u"  الاولى ")}, {"2"}},
      {LibraryFilter{std::nullopt, QStringLiteral(u"الكل"), QStringLiteral(u"الكل"), {}, true}, {"3"}},
  };
  for (const auto &c : cases) {
    QStringList ids;
    for (const Post &p : filteredPosts(posts, c.filter, {QStringLiteral("3")})) ids << p.id;
    ids.sort();
    EXPECT_EQ(ids, c.ids) << c.filter.query.toStdString();
  }
  LibraryHomePage page(posts, {}, {}, QStringLiteral("p4"));
  EXPECT_EQ(page.shownCount(), 2);
  page.setKind(QStringLiteral(u"قواعد"));
  EXPECT_EQ(page.shownCount(), 1);
  page.setSearchText(QStringLiteral("nothing like this"));
  QTRY_COMPARE_WITH_TIMEOUT(page.shownCount(), 0, 5000);
}

TEST_F(LibraryScreensTest, TheReaderKeepsItsPageAndHighlightsAcrossOpenings) {
  const QString path = writePdf();
  {
    LocalPdfReaderPage reader(QStringLiteral("Revision"), path);
    ASSERT_TRUE(reader.documentReady());
    EXPECT_EQ(reader.currentPage(), 1);
    EXPECT_FALSE(Preferences::getString(QStringLiteral("last_read_path")));
    reader.goToPage(2);
    reader.setHighlightMode(true);
    reader.resize(800, 900);
    reader.show();
    auto *canvas = reader.findChild<PdfPageCanvas *>();
    ASSERT_NE(canvas, nullptr);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas, QPoint(120, 40));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(120, 40));
    ASSERT_EQ(reader.strokes().value(2).size(), 1);
    reader.setNightMode(true);
  }
  LocalPdfReaderPage again(QStringLiteral("Revision"), path);
  EXPECT_EQ(again.currentPage(), 2);
  ASSERT_EQ(again.strokes().value(2).size(), 1);
  EXPECT_EQ(again.strokes().value(2).first().points.size(), 2);
  EXPECT_TRUE(ReaderMemory::nightMode());
  EXPECT_EQ(Preferences::getString(QStringLiteral("last_read_path")).value_or(QString()), path);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("last_read_total"), 0), 3);
  again.undoHighlight();
  EXPECT_TRUE(ReaderMemory::savedHighlights(path).value(2).isEmpty());
  EXPECT_EQ(PdfPageCanvas::lineWidth(PdfHighlightStroke{}, 500), 14);
  EXPECT_EQ(PdfPageCanvas::lineWidth(PdfHighlightStroke{}, 100), 6);
  EXPECT_EQ(PdfPageCanvas::lineWidth(PdfHighlightStroke{}, 2000), 32);
}

TEST_F(LibraryScreensTest, ADownloadShowsProgressAndLandsInTheDownloadsList) {
  Config::setForTesting(Json{{"library", {{"allowLoopbackLinks", "true"}}}});
  FakeHttpEndpoint http;
  http.respondPdf(QStringLiteral("/unit1.pdf"), samplePdf(3));
  Post post = file("u1", "مراجعة: الوحدة الأولى", "p4", "الترم الأول", "مراجعات");
  post.fileUrl = http.url(QStringLiteral("/unit1.pdf")).toString();
  auto *owned = new FileDetailsPage(post, {post}, false, {});
  navigator_->push(owned);
  FileDetailsPage &page = *owned;
  navigator_->show();
  bool finished = false, ok = false;
  QObject::connect(&page, &FileDetailsPage::downloadFinished, [&](bool result) {
    finished = true;
    ok = result;
  });
  page.download();
  EXPECT_TRUE(page.busy());
  EXPECT_TRUE(page.findChild<QProgressBar *>(QStringLiteral("fetchProgress"))->isVisible());
  EXPECT_NE(page.findChild<QPushButton *>(QStringLiteral("cancelDownloadButton")), nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(page.isDownloaded());
  const auto items = runTask(DownloadsService::getDownloads());
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].id, "u1");
  EXPECT_TRUE(items[0].filePath.startsWith(DownloadsService::downloadsFolder()));
  EXPECT_FALSE(items[0].filePath.contains(QLatin1Char(':')));
  EXPECT_TRUE(items[0].publicUri && QFile::exists(*items[0].publicUri));
  QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QPushButton *>(QStringLiteral("readOfflineButton")) != nullptr, 5000);
}

}  // namespace
