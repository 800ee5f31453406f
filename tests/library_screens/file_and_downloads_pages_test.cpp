// A file's page and the downloads page as a pupil meets them: what the file page shares, where its
// author and support lead, its cover, the offline copy opened outside, the preview that keeps the
// page busy while its reader is open and the browser offered when a file cannot be fetched; the
// downloads' tiles, their menus and the way back to the library when there are none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QMenu>
#include <QToolButton>

#include "library/downloads_service.h"
#include "library/smart_classifier.h"
#include "library_screens/file_author_banner.h"
#include "library_screens/file_cover_view.h"
#include "library_screens/downloads_page.h"
#include "library_screens/file_details_page.h"
#include "library_screens/library_screen_hooks.h"
#include "library_screens/local_pdf_reader_page.h"
#include "platform/core/clipboard.h"
#include "platform/core/config.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "support/coro.h"
#include "support/fake_devices.h"
#include "support/fake_http_endpoint.h"
#include "support/qt_events.h"
#include "support/sample_pdf.h"
#include "support/test_pictures.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

// Starts from four default fields and lays the given ones over them key by key, so a test names
// just what matters to it: {"id", "f2"} replaces "f1" and keeps the default title, term and kind.
// An empty argument leaves the defaults as they are.
Post libraryFile(const Json &fields) {
  Json o{{"id", "f1"}, {"title", "مراجعة الوحدة الأولى"}, {"term", "الترم الأول"}, {"kind", "مراجعات"}};
  for (auto it = fields.begin(); it != fields.end(); ++it) o[it.key()] = it.value();
  return Post::fromJson(o);
}

// Looks through all the application's top-level widgets, since a message box can be a window of
// its own outside the navigator's tree. Gives null while nothing matches, so it can be polled
// inside eventually() until the box appears.
template <typename W>
W *inWindows(const QString &name) {
  for (QWidget *top : QApplication::topLevelWidgets()) {
    // findChild searches descendants and never the widget it is called on, so the window itself is
    // compared first. A window with the right name but another type falls through to the search
    // among its children.
    if (top->objectName() == name)
      if (auto *w = qobject_cast<W *>(top)) return w;
    if (W *w = top->findChild<W *>(name)) return w;
  }
  return nullptr;
}

// Fixture for both pages: each test gets its own navigator, which also hosts the snack bars, and
// recorders in place of the desktop and the browser. A test reads opened_ and launcher_ to learn
// what would have left the app.
class FilePageTest : public PlatformTest {
 public:
  // Returns the data values of the menu's actions in menu order, not their visible texts, so the
  // tests compare stable keys such as "open_ext". The tile must have a downloadTileMenu button
  // with a menu set, because both are dereferenced directly.
  static QStringList menuValues(QWidget *tile) {
    QStringList values;
    for (QAction *a : tile->findChild<QToolButton *>(QStringLiteral("downloadTileMenu"))->menu()->actions())
      values << a->data().toString();
    return values;
  }
  // Finds an action by the same data value that menuValues lists. It gives null for an entry the
  // menu lacks, and the tests trigger the result directly, so ask for a value after checking that
  // the menu holds it.
  static QAction *menuEntry(QWidget *tile, const QString &value) {
    for (QAction *a : tile->findChild<QToolButton *>(QStringLiteral("downloadTileMenu"))->menu()->actions())
      if (a->data().toString() == value) return a;
    return nullptr;
  }

 protected:
  void SetUp() override {
    navigator_ = std::make_unique<Navigator>();
    navigator_->resize(1280, 800);
    Navigator::setRoot(navigator_.get());
    SnackBar::setHost(navigator_.get());
    // Records the files opened and leaves out the requests that only reveal a file in its folder;
    // both are reported as done. The callback holds this fixture's pointer, so TearDown has to
    // take it out again.
    WorkspaceFiles::setDesktopForTesting([this](const QUrl &url, bool reveal) {
      if (!reveal) opened_ << url.toLocalFile();
      return true;
    });
    PlatformServices services;
    services.urlLauncher = launcher_;
    Platform::install(services);
  }
  void TearDown() override {
    // Tests install hooks that capture their local variables by reference. Those locals are gone
    // by the time TearDown runs, so the hooks are emptied before the pages are destroyed.
    LibraryScreenHooks::instance() = {};
    SnackBar::resetForTesting();
    // The snack bar and the root let go of the navigator before it is destroyed; in the other
    // order both would still point at a deleted widget.
    Navigator::setRoot(nullptr);
    navigator_.reset();
    WorkspaceFiles::resetForTesting();
  }

  // Opens the page with a list holding just this post, and returns once the page has looked for a
  // download record. The buttons that depend on that record can then be looked up at once, whether
  // a test expects them present or absent.
  FileDetailsPage *open(const Post &post) {
    auto *page = new FileDetailsPage(post, {post}, false, {});
    navigator_->push(page);
    navigator_->show();
    // EXPECT and not ASSERT: a fatal GoogleTest assertion returns without a value, which does not
    // compile in a function that returns a pointer.
    EXPECT_TRUE(eventually([page] { return page->recordChecked(); }));
    return page;
  }

  // A downloaded copy of the file, recorded as the file page records one.
  void recordDownload(const QString &id, std::optional<QString> publicUri,
                      const QString &title = QStringLiteral(u"مراجعة الوحدة الأولى"), const QString &grade = {}) {
    const QString copy = DownloadsService::downloadsFolder() + QStringLiteral("/%1.pdf").arg(id);
    QFile out(copy);
    // A failure here leaves this helper, not the test that called it; the test goes on without the
    // record and fails at its own checks.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(samplePdf(1));
    // Closing flushes the PDF to disk before the record that points to it is saved, so a page
    // never reads a record whose file is still partly in the buffer.
    out.close();
    DownloadItem item;
    item.id = id;
    item.title = title;
    item.grade = grade;
    item.articleUrl = QStringLiteral("https://site.example/") + id;
    item.filePath = copy;
    // The publicUri decides what can be opened outside the app: with nullopt the file page has no
    // openExternallyButton and the tile's menu has no "open_ext" entry.
    item.publicUri = std::move(publicUri);
    item.downloadedAt = QDateTime::currentDateTime();
    runTask(DownloadsService::saveDownload(item));
  }

  std::unique_ptr<Navigator> navigator_;
  // Shared with the installed platform services, so the test can still read the addresses the page
  // asked to open.
  std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
  QStringList opened_;
};

using DownloadsPageTest = FilePageTest;

}  // namespace

TEST_F(FilePageTest, TheShareTextCarriesTheFileItsStageAndItsLinks) {
  // The package id ends the store link; the endsWith check below looks for this same value.
  Config::setForTesting(Json{{"app", {{"packageId", "com.example.tarnavelo"}}}});
  struct Case {
    Json fields;
    QString stageLine, appLink;
  } cases[] = {
      {Json{{"gradeId", "p4"}, {"author", "أ. سامي"}, {"articleUrl", "https://site.example/notes/1"}},
       QStringLiteral(u"المرحلة: الصف الرابع الابتدائي (الترم الأول)"), QStringLiteral("vespra://open?id=f1")},
      // No grade: the general stage; an id with "&" stays one component of the app's link.
      {Json{{"id", "a&b"}, {"gradeId", "general"}, {"title", "Phonics"}, {"author", "أ. سامي"}, {"articleUrl", ""}},
       QStringLiteral(u"المرحلة: عام لجميع المراحل (الترم الأول)"), QStringLiteral("vespra://open?id=a%26b")},
  };
  for (const Case &c : cases) {
    Post post = libraryFile(c.fields);
    // The grade is emptied by hand, so the general stage line is tested on a post that has no
    // grade, whatever fromJson makes of the id "general".
    if (c.fields.value("gradeId", "") == "general") post.grade.reset();
    FileDetailsPage *page = open(post);
    // Emptied for each case, because the wait below ends on any text: without this, the second
    // case would pass its wait on the text shared by the first.
    Clipboard::setText(QString());
    auto *share = page->findChild<QToolButton *>(QStringLiteral("shareButton"));
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->toolTip(), QStringLiteral(u"مشاركة الرابط المباشر"));
    share->click();
    ASSERT_TRUE(eventually([] { return !Clipboard::text().isEmpty(); }));
    const QString text = Clipboard::text();
    // Title, author and address come from the parsed post, not from the case's JSON. In the second
    // case the address is empty, so a blank line is expected under the heading of the direct link.
    // The store link is checked apart, by its ending.
    EXPECT_TRUE(text.startsWith(QStringLiteral(u"حمّل الآن من تطبيق «Tarnavelo»:\n") + post.title +
                                QStringLiteral(u"\nإعداد: ") + post.author + QLatin1Char('\n') + c.stageLine +
                                QStringLiteral(u"\n\nرابط فتح المذكرة مباشرة داخل التطبيق أو المتصفح:\n") +
                                post.articleUrl + QStringLiteral(u"\nرابط سريع للتطبيق: ") + c.appLink +
                                QStringLiteral(u"\n\nحمّل تطبيق Tarnavelo المجاني من Google Play:\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("id=com.example.tarnavelo"))) << text.toStdString();
    navigator_->pop();
    flushDeletes();
  }
}

TEST_F(FilePageTest, TheAuthorCardAndBannerLeadToTheTeacherOrTheDirectory) {
  QStringList teacherPages;
  int directories = 0;
  LibraryScreenHooks::instance().openTeacherPage = [&](const QString &name) { teacherPages << name; };
  LibraryScreenHooks::instance().openTeachersDirectory = [&] { ++directories; };

  // The author value "غير مذكور" (not mentioned) counts as no teacher: the card names Tarnavelo
  // instead, and both the card and the banner lead to the directory.
  FileDetailsPage *unnamed = open(libraryFile({{"author", "غير مذكور"}}));
  auto *card = unnamed->findChild<QPushButton *>(QStringLiteral("authorCard"));
  auto *banner = unnamed->findChild<FileAuthorBanner *>();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(card->accessibleName().contains(QStringLiteral("Tarnavelo")));
  // An English value stands on the reading side like the Arabic ones of its grid.
  unnamed->resize(900, 700);
  // The page must be shown and laid out at the new size before its labels are grabbed, or the
  // pixels measured below would not be those of the final layout.
  unnamed->show();
  settleUi();
  for (QLabel *value : card->findChildren<QLabel *>()) {
    if (!value->text().contains(QStringLiteral("Tarnavelo"))) continue;
    const QImage shown = value->grab().toImage();
    // The top-left pixel is taken as the background, and every pixel of another colour counts as
    // ink.
    const QRgb ground = shown.pixel(0, 0);
    // Stays -1 for a label that draws nothing, so a blank label 200 pixels wide fails the check
    // below instead of passing unnoticed.
    int rightmostInk = -1;
    // Columns run from left to right, so the last one written is the rightmost with ink. In a
    // label 200 pixels wide, the ink has to reach column 193 or beyond, which is the right edge
    // where Arabic reading starts.
    for (int x = 0; x < shown.width(); ++x)
      for (int y = 0; y < shown.height(); ++y)
        if (shown.pixel(x, y) != ground) rightmostInk = x;
    EXPECT_GT(rightmostInk, shown.width() - 8) << "ink ends at " << rightmostInk << " of " << shown.width();
  }
  EXPECT_FALSE(banner->leadsToTeacher());
  EXPECT_EQ(banner->findChild<QLabel *>(QStringLiteral("teacherBannerName"))->text(),
            QStringLiteral(u"دليل معلمي اللغة الإنجليزية"));
  EXPECT_EQ(banner->findChild<QLabel *>(QStringLiteral("teacherBannerLine"))->text(),
            QStringLiteral(u"تصفح نخبة معلّمي الإنجليزية وجميع مذكراتهم المنشورة"));
  card->click();
  banner->click();
  // One click came from the card and one from the banner, so each of them opened the directory
  // once.
  EXPECT_EQ(directories, 2);
  navigator_->pop();
  flushDeletes();

  const Post named = libraryFile({{"author", "مستر أحمد فتحي"}});
  FileDetailsPage *page = open(named);
  banner = page->findChild<FileAuthorBanner *>();
  ASSERT_TRUE(banner->leadsToTeacher());
  EXPECT_EQ(banner->findChild<QLabel *>(QStringLiteral("teacherBannerLine"))->text(),
            QStringLiteral(u"اضغط هنا لتصفح جميع مذكرات وامتحانات المعلم"));
  banner->click();
  page->findChild<QPushButton *>(QStringLiteral("authorCard"))->click();
  // Two copies of the name, one from the banner and one from the card. The directory count staying
  // at 2 shows that a named teacher does not also open the directory.
  EXPECT_EQ(teacherPages, QStringList(2, named.author));
  EXPECT_EQ(directories, 2);
}

TEST_F(FilePageTest, TheCoverShowsThePictureOrTheStageIcon) {
  FakeHttpEndpoint http;
  http.respond(QStringLiteral("/cover.png"), {200, "image/png", pngBytes(QSize(60, 90))});
  // This address answers with success but with bytes that are no image, so the cover has to cope
  // with a failed decode rather than a failed request.
  http.respondText(QStringLiteral("/broken.png"), "not a picture");
  FileDetailsPage *bare = open(libraryFile({{"gradeId", "m2"}}));
  auto *cover = bare->findChild<FileCoverView *>(QStringLiteral("fileCover"));
  ASSERT_NE(cover, nullptr);
  // The cover keeps its full 2:3 size even with no picture to show, and takes its icon and colour
  // from the stage of grade m2.
  EXPECT_EQ(cover->size(), QSize(230, 345));
  EXPECT_FALSE(cover->showsPicture());
  EXPECT_EQ(cover->iconName(), libraryGradeById(QStringLiteral("m2"))->stageIcon());
  EXPECT_EQ(cover->accent(), libraryGradeById(QStringLiteral("m2"))->stageColor());

  FileDetailsPage *broken =
      open(libraryFile({{"id", "f2"}, {"image", http.url("/broken.png").toString().toStdString()}}));
  FileDetailsPage *pictured =
      open(libraryFile({{"id", "f3"}, {"image", http.url("/cover.png").toString().toStdString()}}));
  ASSERT_TRUE(eventually([&] { return pictured->findChild<FileCoverView *>()->showsPicture(); }));
  // Without waiting for this request, the last check could pass merely because the bad picture had
  // not been asked for yet. settleUi then gives the page time to handle the answer.
  ASSERT_TRUE(eventually([&] { return http.lastRequest(QStringLiteral("/broken.png")).has_value(); }));
  settleUi();
  EXPECT_FALSE(broken->findChild<FileCoverView *>()->showsPicture());
}

TEST_F(FilePageTest, TheOfflineCopyOpensOutsideOnlyWhenTheWorkspaceKeptOne) {
  const QString workspaceCopy =
      WorkspaceFiles::save(WorkspaceFiles::pdfsFolder(), QStringLiteral("saved.pdf"), samplePdf(1));
  recordDownload(QStringLiteral("with"), workspaceCopy);
  recordDownload(QStringLiteral("without"), std::nullopt);

  FileDetailsPage *plain = open(libraryFile({{"id", "without"}}));
  EXPECT_NE(plain->findChild<QPushButton *>(QStringLiteral("readOfflineButton")), nullptr);
  // The button is not built at all for a record without a workspace copy, so the lookup gives
  // null; it is not a hidden or disabled button.
  EXPECT_EQ(plain->findChild<QPushButton *>(QStringLiteral("openExternallyButton")), nullptr);

  FileDetailsPage *page = open(libraryFile({{"id", "with"}}));
  auto *outside = page->findChild<QPushButton *>(QStringLiteral("openExternallyButton"));
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->toolTip(), QStringLiteral(u"فتح في تطبيق خارجي"));
  outside->click();
  ASSERT_TRUE(eventually([&] { return !opened_.isEmpty(); }));
  // Canonical paths are compared because one file can be reached by different spellings, for
  // example through a symbolic link in the temporary folder.
  EXPECT_EQ(QFileInfo(opened_.first()).canonicalFilePath(), QFileInfo(workspaceCopy).canonicalFilePath());
}

// A preview or a download that finds no PDF gives the same advice whatever the cause (here no
// address answers at all), with the way to the browser; the download offers no cancel.
TEST_F(FilePageTest, AFailedFetchGivesTheGeneralAdviceWithTheBrowser) {
  Config::setForTesting(Json{{"library", {{"allowLoopbackLinks", "true"}}}});
  QTcpServer closed;
  // Listening without naming a port lets the system pick a free one. Once the server is closed
  // nothing answers there, so the fetch fails at the connection, with no HTTP status to go by.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  Post post = libraryFile({});
  post.fileUrl = QStringLiteral("http://127.0.0.1:%1/notes.pdf").arg(port);
  FileDetailsPage *page = open(post);
  const struct {
    const char *button;
    const char16_t *said;
  } cases[] = {
      {"previewButton", u"تعذر فتح PDF صالح للمعاينة. تحقق من الاتصال أو افتح في المتصفح."},
      {"downloadButton", u"تعذر تحميل PDF صالح. تحقق من الاتصال أو افتح في المتصفح."},
  };
  // Both cases run on the same page, so the preview has to be over before the download is clicked;
  // the wait on busy() ensures that. The two expected sentences differ, so the preview's message
  // cannot satisfy the download's check.
  for (const auto &c : cases) {
    page->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
    // Looked for straight after the click, before the wait below lets the fetch come to its end.
    EXPECT_EQ(page->findChild<QPushButton *>(QStringLiteral("cancelDownloadButton")), nullptr);
    ASSERT_TRUE(eventually([&] { return !page->busy(); })) << c.button;
    const std::optional<SnackBarMessage> shown = SnackBar::lastShown();
    ASSERT_TRUE(shown) << c.button;
    EXPECT_EQ(shown->text, QString::fromUtf16(c.said));
    EXPECT_EQ(shown->actionLabel, QStringLiteral(u"المتصفح"));
  }
}

TEST_F(FilePageTest, APreviewKeepsThePageBusyUntilItsReaderCloses) {
  Config::setForTesting(Json{{"library", {{"allowLoopbackLinks", "true"}}}});
  FakeHttpEndpoint http;
  http.respondPdf(QStringLiteral("/unit1.pdf"), samplePdf(2));
  Post post = libraryFile({});
  post.fileUrl = http.url(QStringLiteral("/unit1.pdf")).toString();
  FileDetailsPage *page = open(post);
  page->findChild<QPushButton *>(QStringLiteral("previewButton"))->click();
  ASSERT_TRUE(eventually([&] { return qobject_cast<LocalPdfReaderPage *>(navigator_->current()) != nullptr; }));
  settleUi();
  EXPECT_TRUE(page->previewing());
  // The file page still exists underneath the reader in the navigator, so its state can be checked
  // while it is covered.
  EXPECT_FALSE(page->findChild<QPushButton *>(QStringLiteral("downloadButton"))->isEnabled());
  page->download();  // nothing starts while the reader is open
  // download() was called directly, past the disabled button, so the page's own guard is what is
  // tested: the button keeps its resting label.
  EXPECT_EQ(page->findChild<QPushButton *>(QStringLiteral("downloadButton"))->text(),
            QStringLiteral(u"تحميل الملف PDF"));

  navigator_->pop();
  // Popping the reader does not end the preview within the same call; the page learns of it later
  // through the event loop, hence the wait before the button is checked again.
  ASSERT_TRUE(eventually([&] { return !page->previewing(); }));
  settleUi();
  EXPECT_TRUE(page->findChild<QPushButton *>(QStringLiteral("downloadButton"))->isEnabled());
}

TEST_F(FilePageTest, AFileThatCannotBeFetchedOffersItsWebPageInTheBrowser) {
  Config::setForTesting(Json{{"library", {{"allowLoopbackLinks", "true"}}}});
  FakeHttpEndpoint http;
  http.respondText(QStringLiteral("/gone.pdf"), "missing", 404);
  // The article page does answer, but it has no link to a PDF. With the file itself giving 404,
  // neither address leads to a file and the browser is what remains.
  http.respondText(QStringLiteral("/page"), "<html><body>no links</body></html>");
  Post post = libraryFile({{"articleUrl", http.url(QStringLiteral("/page")).toString().toStdString()}});
  post.fileUrl = http.url(QStringLiteral("/gone.pdf")).toString();
  FileDetailsPage *page = open(post);
  bool finished = false;
  // Connected before the download starts so an early signal is not missed. The result is ignored
  // here, since the wait needs just the end of the attempt, good or bad.
  QObject::connect(page, &FileDetailsPage::downloadFinished, [&](bool) { finished = true; });
  page->download();
  ASSERT_TRUE(eventually([&] { return finished; }));
  ASSERT_TRUE(SnackBar::lastShown().has_value());
  EXPECT_EQ(SnackBar::lastShown()->actionLabel, QStringLiteral(u"المتصفح"));
  // The snack bar may already be gone; the null then fails the assertion below instead of crashing
  // the test run.
  auto *action =
      SnackBar::current() ? SnackBar::current()->findChild<QPushButton *>(QStringLiteral("snackBarAction")) : nullptr;
  ASSERT_NE(action, nullptr);
  action->click();
  ASSERT_EQ(launcher_->opened.size(), 1);
  // The browser gets the article's page, not the direct PDF address that failed. The empty
  // downloads list after it shows that a failed attempt leaves no record.
  EXPECT_EQ(launcher_->opened.first().toString(), post.articleUrl);
  EXPECT_TRUE(runTask(DownloadsService::getDownloads()).isEmpty());
}

TEST_F(FilePageTest, TheSupportSheetReportsTheLinkOrAsksForABookOfTheFilesGrade) {
  Post post = libraryFile({});
  post.grade.reset();
  FileDetailsPage *page = open(post);
  // Clicks the entry and searches from the navigator's window rather than from the page. The
  // result is null when no sheet opened, so each use asserts on it first.
  const auto openSheet = [&] {
    page->findChild<QPushButton *>(QStringLiteral("supportEntry"))->click();
    settleUi();
    return navigator_->window()->findChild<QWidget *>(QStringLiteral("fileSupportSheet"));
  };
  ASSERT_NE(openSheet(), nullptr);
  auto *report = navigator_->window()->findChild<QPushButton *>(QStringLiteral("reportBrokenLinkEntry"));
  ASSERT_NE(report, nullptr);
  report->click();
  ASSERT_TRUE(eventually([] { return inWindows<QMessageBox>(QStringLiteral("brokenLinkThanks")) != nullptr; }));
  // One click stores one report. value_or turns a key that was never written into an empty list,
  // so a missing report shows up as a size of 0.
  EXPECT_EQ(Preferences::getStringList(QStringLiteral("broken_link_reports")).value_or(QStringList()).size(), 1);
  // The thank-you box is closed before the sheet is opened again for its second entry, so no box
  // from the first half is left over the next steps.
  inWindows<QMessageBox>(QStringLiteral("brokenLinkThanks"))->accept();
  settleUi();

  ASSERT_NE(openSheet(), nullptr);
  navigator_->window()->findChild<QPushButton *>(QStringLiteral("requestBookEntry"))->click();
  settleUi();
  QWidget *request = navigator_->window()->findChild<QWidget *>(QStringLiteral("bookRequestSheet"));
  ASSERT_NE(request, nullptr);
  // A file of no grade asks for "this grade", and the request goes without a grade.
  EXPECT_EQ(request->findChild<QLabel *>(QStringLiteral("bookRequestTitle"))->text(),
            QStringLiteral(u"طلب مذكرة لـ (هذا الصف)"));
  auto *send = request->findChild<QPushButton *>(QStringLiteral("bookRequestSend"));
  EXPECT_EQ(send->text(), QStringLiteral(u"تسجيل الطلب"));
  send->click();  // an empty request sends nothing and keeps the sheet
  settleUi();
  EXPECT_NE(navigator_->window()->findChild<QWidget *>(QStringLiteral("bookRequestSheet")), nullptr);
  request->findChild<QPlainTextEdit *>(QStringLiteral("bookRequestText"))->setPlainText(QStringLiteral("  Gem 2  "));
  send->click();
  ASSERT_TRUE(eventually([] { return inWindows<QMessageBox>(QStringLiteral("bookRequestThanks")) != nullptr; }));
  EXPECT_EQ(inWindows<QMessageBox>(QStringLiteral("bookRequestThanks"))->informativeText(),
            QStringLiteral(u"شكراً لك! تم استلام طلب المذكرة، وسيتم مراجعته وتوفيرها داخل المكتبة قريباً."));
  // The expected entry is "Gem 2", so the spaces typed around it are trimmed and the empty attempt
  // before it left nothing in the list.
  EXPECT_EQ(Preferences::getStringList(QStringLiteral("saved_book_requests")), QStringList{QStringLiteral("Gem 2")});
}

TEST_F(DownloadsPageTest, WithoutDownloadsThePageLeadsBackToTheLibrary) {
  // A plain widget stands in for the library under the downloads page. The last check compares
  // pointers, so the button has to return to this very page; pushing a new library page would
  // fail.
  auto *library = new QWidget;
  navigator_->push(library);
  auto *page = new DownloadsPage;
  navigator_->push(page);
  navigator_->show();
  ASSERT_TRUE(eventually([page] { return !page->loading(); }));
  QWidget *empty = page->findChild<QWidget *>(QStringLiteral("downloadsEmpty"));
  ASSERT_NE(empty, nullptr);
  // isVisible() is true only when every ancestor is shown too, which is why the navigator is shown
  // before this check.
  EXPECT_TRUE(empty->isVisible());
  QStringList texts;
  for (QLabel *label : empty->findChildren<QLabel *>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral(u"لا توجد ملفات محمّلة بعد")));
  EXPECT_TRUE(texts.contains(
      QStringLiteral(u"عند تحميل أي مذكرة أو كتاب، سيتم حفظه هنا لتتمكن من قراءته ومذاكرته في أي وقت وبدون إنترنت.")));
  auto *browse = empty->findChild<QPushButton *>(QStringLiteral("browseLibraryButton"));
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(browse->text(), QStringLiteral(u"تصفح المكتبة الآن"));
  browse->click();
  EXPECT_EQ(navigator_->current(), library);
}

TEST_F(DownloadsPageTest, ATileOpensItsReaderAndItsMenuFollowsItsRecord) {
  const QString workspaceCopy =
      WorkspaceFiles::save(WorkspaceFiles::pdfsFolder(), QStringLiteral("kept.pdf"), samplePdf(1));
  // Recorded first, so it is the older one and becomes tiles[1]. It has a grade but no workspace
  // copy; the next record is the reverse, which gives the two tiles different menus.
  recordDownload(QStringLiteral("plain"), std::nullopt, QStringLiteral("Grammar notes"), QStringLiteral("KG1"));
  recordDownload(QStringLiteral("kept"), workspaceCopy, QStringLiteral(u"مراجعة نهائية"));
  auto *page = new DownloadsPage;
  navigator_->push(page);
  navigator_->show();
  ASSERT_TRUE(eventually([page] { return !page->loading(); }));
  const QList<QPushButton *> tiles = page->findChildren<QPushButton *>(QStringLiteral("downloadTile"));
  ASSERT_EQ(tiles.size(), 2);  // newest first
  EXPECT_EQ(tiles[0]->accessibleName(), QStringLiteral(u"مراجعة نهائية"));
  EXPECT_EQ(menuValues(tiles[0]), (QStringList{"read", "open_ext", "share", "delete"}));
  EXPECT_EQ(menuValues(tiles[1]), (QStringList{"read", "share", "delete"}));

  menuEntry(tiles[1], QStringLiteral("share"))->trigger();
  ASSERT_TRUE(eventually([] { return !Clipboard::text().isEmpty(); }));
  EXPECT_EQ(Clipboard::text(), QStringLiteral("Grammar notes\nhttps://site.example/plain"));
  menuEntry(tiles[0], QStringLiteral("open_ext"))->trigger();
  ASSERT_TRUE(eventually([&] { return !opened_.isEmpty(); }));
  EXPECT_EQ(QFileInfo(opened_.first()).canonicalFilePath(), QFileInfo(workspaceCopy).canonicalFilePath());

  // The search keeps the header's count of every download.
  page->findChild<QLineEdit *>(QStringLiteral("downloadsSearch"))->setText(QStringLiteral("  kg1 "));
  // The search ignores outer spaces and letter case, and looks at the grade as well: "  kg1 "
  // finds the record with grade KG1, whose title "Grammar notes" does not contain it.
  EXPECT_EQ(page->shownCount(), 1);
  page->findChild<QLineEdit *>(QStringLiteral("downloadsSearch"))->setText(QStringLiteral("nothing like it"));
  EXPECT_EQ(page->shownCount(), 0);
  EXPECT_NE(page->findChild<QLabel *>(QStringLiteral("downloadsNoMatch")), nullptr);
  // The header still says that two files are ready while the search shows none of them.
  EXPECT_TRUE(
      page->findChild<QLabel *>(QStringLiteral("storageHeader"))->text().startsWith(QStringLiteral(u"ملفان جاهزان ")));

  page->findChild<QLineEdit *>(QStringLiteral("downloadsSearch"))->clear();
  // The tiles are looked up anew, because those found before the searches may have been replaced
  // while the list was filtered. The click opens the reader within the same call, so the current
  // page is read without waiting.
  page->findChildren<QPushButton *>(QStringLiteral("downloadTile")).first()->click();
  auto *reader = qobject_cast<LocalPdfReaderPage *>(navigator_->current());
  ASSERT_NE(reader, nullptr);
}
