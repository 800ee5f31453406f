// The student's activity reaches the parent's dashboard through the hooks the shell installs:
// pages shown in the library's reader and a finished download of the file page.
#include <algorithm>
#include <QFile>
#include <QLabel>

#include "dictionary/dictionary_preference_keys.h"
#include "library/downloads_service.h"
#include "library_screens/file_details_page.h"
#include "library_screens/library_screen_hooks.h"
#include "library_screens/local_pdf_reader_page.h"
#include "platform/core/config.h"
#include "platform/core/folders.h"
#include "platform/core/workspace_files.h"
#include "shell/account_page_parts.h"
#include "shell/student_activity_hooks.h"
#include "shell_tools/shell_tools_test.h"
#include "student_screens/parent_activity_dashboard_page.h"
#include "students/activity_log_service.h"
#include "support/fake_http_endpoint.h"
#include "support/sample_pdf.h"

namespace {
class StudentActivityTest : public ShellToolsTest {
 protected:
  void SetUp() override {
    ShellToolsTest::SetUp();
    installStudentActivityHooks();
    WorkspaceFiles::setDesktopForTesting([](const QUrl &, bool) { return true; });
  }
  void TearDown() override {
    LibraryScreenHooks::instance().pageShown = nullptr;
    LibraryScreenHooks::instance().logActivity = nullptr;
    WorkspaceFiles::resetForTesting();
    Config::resetForTesting();
    ShellToolsTest::TearDown();
  }
  static QList<int> dashboardFigures() {
    ParentActivityDashboardPage page;
    EXPECT_TRUE(eventually([&] { return !page.isLoading(); }));
    return page.figures();
  }
};

TEST_F(StudentActivityTest, ReaderPagesReachTheDashboardOncePerPage) {
  const QString path = Folders::ensure(Folders::documents()) + QStringLiteral("/unit.pdf");
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(samplePdf(4));
  out.close();
  {
    LocalPdfReaderPage reader(QStringLiteral("Unit 1"), path);
    ASSERT_TRUE(reader.documentReady());
    for (int page : {2, 3, 2}) reader.goToPage(page);
  }
  // Opened again on page 3: nothing new until a page not read before is shown.
  LocalPdfReaderPage again(QStringLiteral("Unit 1"), path);
  EXPECT_EQ(ActivityLogService::getTotalPagesRead(), 3);
  again.goToPage(4);
  EXPECT_EQ(dashboardFigures(), (QList<int>{0, 4, 0, 0}));
  const QList<ActivityEntry> logs = ActivityLogService::getLogs();
  ASSERT_EQ(logs.size(), 1);  // only the first page is logged among pages 1 to 4
  EXPECT_EQ(logs.front().title, QStringLiteral(u"قراءة صفحة 1 من: Unit 1"));
}

TEST_F(StudentActivityTest, AFinishedDownloadIsLoggedWithItsGradeAndTerm) {
  Config::setForTesting(Json{{"library", {{"allowLoopbackLinks", "true"}}}});
  FakeHttpEndpoint http;
  http.respondPdf(QStringLiteral("/unit1.pdf"), samplePdf(4));
  const struct {
    const char *id, *grade;
    QString subtitle;
  } cases[] = {{"u1", "p4", QStringLiteral(u"4 ابتدائي • الترم الأول")},
               {"u2", "", QStringLiteral(u"عام • الترم الأول")}};
  for (const auto &c : cases) {
    Post post = Post::fromJson(Json{{"id", c.id}, {"title", "Unit 1"}, {"gradeId", c.grade}, {"term", "الترم الأول"}});
    post.fileUrl = http.url(QStringLiteral("/unit1.pdf")).toString();
    if (!*c.grade) post.grade.reset();  // a file of no grade at all
    auto *page = new FileDetailsPage(post, {post}, false, {});
    navigator_->push(page);
    bool finished = false;
    QObject::connect(page, &FileDetailsPage::downloadFinished, [&](bool ok) { finished = ok; });
    page->download();
    ASSERT_TRUE(eventually([&] { return finished; })) << c.id;
    // The page's preview may log its reading too; the newest download is this one.
    const QList<ActivityEntry> logs = ActivityLogService::getLogs();
    const auto newest = std::find_if(logs.begin(), logs.end(),
                                     [](const ActivityEntry &e) { return e.type == QLatin1String("download"); });
    ASSERT_NE(newest, logs.end()) << c.id;
    EXPECT_EQ(newest->title, QStringLiteral(u"تحميل مذكرة: Unit 1")) << c.id;
    EXPECT_EQ(newest->subtitle, c.subtitle) << c.id;
    navigator_->popToRoot();
    settleUi();
  }
  EXPECT_EQ(dashboardFigures().front(), 2);
}

// The account page's follow-up entry leads to this device's dashboard, which counts the
// wordbook's review statuses: two mastered words, one that needs review, and an ordinary one
// left out. The page offers no way into the parent hub.
TEST_F(StudentActivityTest, TheAccountPagesFollowUpEntryLeadsToTheDashboard) {
  dictionary_preferences::reviewStatuses.set(
      QString::fromUtf8(R"({"apple":"mastered","book":"mastered","cat":"hard","dog":"learning"})"));
  LibraryShell *shell = openShell("student");
  shell->setActiveTab(4);
  MoreTile *own = nullptr;
  ASSERT_TRUE(eventually([&] {
    for (MoreTile *tile : navigator_->findChildren<MoreTile *>())
      if (tile->title() == QStringLiteral(u"تقرير متابعة المستوى لولي الأمر")) own = tile;
    return own != nullptr;
  }));
  for (MoreTile *tile : navigator_->findChildren<MoreTile *>())
    EXPECT_NE(tile->title(), QStringLiteral(u"متابعة أبنائي"));
  own->tap();
  settleUi();
  auto *dashboard = qobject_cast<ParentActivityDashboardPage *>(navigator_->current());
  ASSERT_NE(dashboard, nullptr);
  ASSERT_TRUE(eventually([&] { return !dashboard->isLoading(); }));
  EXPECT_EQ(dashboard->figures().value(3), 2);
  auto *third = dashboard->findChild<QWidget *>(QStringLiteral("masteredCard"))->findChild<QLabel *>("third");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->text(), QStringLiteral(u"(1 تحتاج مراجعة)"));
}
}  // namespace
