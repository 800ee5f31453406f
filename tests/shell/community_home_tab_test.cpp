// The community tab as a student and a teacher meet it: the hero header's pills and downloads
// badge, and today's mission strip, which resumes the file read last or starts the day's study.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "academy_screens/my_teacher_hub_page.h"
#include "library/downloads_service.h"
#include "library_screens/library_page_state.h"
#include "library_screens/local_pdf_reader_page.h"
#include "platform/core/preferences.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/navigator.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "shell/library_shell.h"
#include "support/coro.h"
#include "support/qt_events.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

class CommunityHomeTabTest : public PlatformTest {
 protected:
  // Role and grade live in shared services, so a teacher role set by one test would otherwise
  // carry over to the next.
  void SetUp() override {
    UserRoleService::resetForTesting();
    GradePreferenceService::resetForTesting();
  }
  // The count is shared by the whole process. The badge test leaves it at 4, and a later shell
  // would start with its badge showing.
  void TearDown() override { DownloadsService::downloadsCountNotifier().set(0); }

  // Returns a shell that has finished loading, so preferences it should start from must be written
  // before this call. The wait uses EXPECT because ASSERT cannot be used in a function that
  // returns a value; after a timeout the shell is still returned.
  std::unique_ptr<LibraryShell> openShell() {
    auto shell = std::make_unique<LibraryShell>();
    shell->resize(1200, 800);
    shell->show();
    EXPECT_TRUE(eventually([&] { return !shell->isLoading(); }));
    settleUi();
    return shell;
  }
  // Deferred deletes are flushed first, because findChild could still return a label that a
  // rebuild has replaced. With no strip the result is an empty string, so a comparison fails
  // instead of crashing.
  static QString missionTitle(LibraryShell &shell) {
    flushDeletes();
    auto *title = shell.findChild<QLabel *>(QStringLiteral("todayMissionTitle"));
    return title ? title->text() : QString();
  }
  // The file the reader left on page `page` of `total`.
  void readLast(const QString &title, int page, int total) {
    // A real file is needed, since a record whose file is gone is not offered for resuming.
    const QString path = root_->path() + QStringLiteral("/last.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    Preferences::setString(QStringLiteral("last_read_title"), title);
    Preferences::setString(QStringLiteral("last_read_path"), path);
    Preferences::setInt(QStringLiteral("last_read_page"), page);
    Preferences::setInt(QStringLiteral("last_read_total"), total);
    // Makes the next shell open on the community tab, whatever tab an earlier shell in the same
    // test ended on.
    Preferences::setInt(QStringLiteral("last_main_tab_student"), 0);
  }
};

}  // namespace

TEST_F(CommunityHomeTabTest, TheMissionResumesTheFileReadLastOrStartsTheDaysStudy) {
  struct Case {
    const char *name;
    int page, total;
    QString title, subtitle, button;
  };
  // Page 5 of 12 gives the resume title with "5/12" and the file's name below it. Page 1 of 1
  // leaves nothing to go on with, so the day's study is offered although the file exists.
  const QList<Case> cases{
      {"a file to go on with", 5, 12, QStringLiteral(u"كمّل من حيث توقفت (ص 5/12)"), QStringLiteral("Grammar notes"),
       QStringLiteral(u"مذاكرة")},
      {"a file of one page", 1, 1, QStringLiteral(u"مهمتك اليوم في المذاكرة"),
       QStringLiteral(u"ابدأ ألعاب الكلمات والقاموس الناطق والتسميع الآن"), QStringLiteral(u"ابدأ الآن")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    readLast(QStringLiteral("Grammar notes"), c.page, c.total);
    auto shell = openShell();
    ASSERT_EQ(shell->activeTab(), 0);
    EXPECT_EQ(missionTitle(*shell), c.title);
    // Compares the whole text, as an elided label may draw a shortened one.
    EXPECT_EQ(shell->findChild<ElidedLabel *>(QStringLiteral("todayMissionSubtitle"))->fullText(), c.subtitle);
    auto *go = shell->findChild<QPushButton *>(QStringLiteral("todayMissionButton"));
    EXPECT_EQ(go->text(), c.button);
    go->click();
    // The button leads to the study tab in both cases, even when the strip offers a file; opening
    // the file takes a click on the strip itself.
    EXPECT_EQ(shell->activeTab(), 2) << "the study tab";
  }
  // Once the library's resume card is closed, the strip stops offering the file too.
  {
    readLast(QStringLiteral("Grammar notes"), 5, 12);
    auto shell = openShell();
    // The record is the same as in the first case above, which did offer the file, so the changed
    // title comes from the dismissal.
    shell->libraryState().dismissResumeCard();
    shell->setActiveTab(0);
    EXPECT_EQ(missionTitle(*shell), QStringLiteral(u"مهمتك اليوم في المذاكرة"));
  }
  // A resume record whose file is gone is no mission to resume.
  readLast(QStringLiteral("Grammar notes"), 5, 12);
  // Only the file goes; the four preferences still describe page 5 of 12.
  QFile::remove(Preferences::getString(QStringLiteral("last_read_path"), QString()));
  auto shell = openShell();
  EXPECT_EQ(missionTitle(*shell), QStringLiteral(u"مهمتك اليوم في المذاكرة"));
}

// The strip opens the file where it was left, and back from the reader it shows the page reached.
TEST_F(CommunityHomeTabTest, TheResumeStripOpensTheReaderAndFollowsThePageReached) {
  readLast(QStringLiteral("Grammar notes"), 5, 12);
  Navigator navigator;
  Navigator::setRoot(&navigator);
  auto shell = std::make_unique<LibraryShell>();
  // Kept because release() gives the shell to the navigator. It stays usable after the pop below,
  // which takes off only the reader.
  LibraryShell *shown = shell.get();
  navigator.push(shell.release());
  navigator.resize(1200, 800);
  navigator.show();
  ASSERT_TRUE(eventually([&] { return !shown->isLoading(); }));
  settleUi();
  auto *strip = shown->findChild<QWidget *>(QStringLiteral("todayMission"));
  ASSERT_TRUE(strip);
  // Six pixels from the top, in the middle, aims at the strip's own area and not at its button,
  // which would switch to the study tab.
  QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, 6));
  ASSERT_TRUE(eventually([&] { return qobject_cast<LocalPdfReaderPage *>(navigator.current()) != nullptr; }));
  EXPECT_EQ(navigator.current()->layoutDirection(), Qt::RightToLeft);
  // Stands in for reading on from page 5 to page 8. The total stays 12, so the strip should read
  // "8/12" after the pop.
  Preferences::setInt(QStringLiteral("last_read_page"), 8);
  navigator.pop();
  EXPECT_TRUE(eventually([&] { return missionTitle(*shown) == QStringLiteral(u"كمّل من حيث توقفت (ص 8/12)"); }));
  // The navigator is a local variable, so the global root must let go of it before the test
  // returns.
  Navigator::setRoot(nullptr);
}

// Booking a teacher from the header opens the my-teacher tab on its booking section, even for a
// student whose hub would open on their academy, and remembers the tab without counting it.
TEST_F(CommunityHomeTabTest, BookingATeacherOpensTheHubOnItsFirstSection) {
  // With a saved academy the hub would not open on section 0 by default, so finding 0 below shows
  // that the pill chose it.
  Preferences::setString(QStringLiteral("academy_portal_teacher_slug_v1"), QStringLiteral("mr-sami"));
  auto shell = openShell();
  shell->findChild<QPushButton *>(QStringLiteral("bookTeacherPill"))->click();
  settleUi();
  EXPECT_EQ(shell->activeTab(), 3);
  auto *hub = shell->findChild<MyTeacherHubPage *>();
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->currentSegment(), 0);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("last_main_tab_student")), 3);
  // The counter must be absent altogether; a stored zero would fail too.
  EXPECT_FALSE(Preferences::getInt(QStringLiteral("vsp_telemetry_v1_tab_student_my_teacher")).has_value());
}

TEST_F(CommunityHomeTabTest, ATeacherPublishesAndHasNoMissionUntilPreviewingTheStudentTabs) {
  // The role is set before the shell is built, so the shell starts as a teacher's.
  runTask(UserRoleService::setRole(UserRole::teacher));
  auto shell = openShell();
  shell->setActiveTab(3);
  settleUi();
  // Looks the buttons up again on each call, after flushing deletes, so texts from before the
  // preview are not mixed with those after it.
  const auto pillTexts = [&] {
    flushDeletes();
    QStringList all;
    for (auto *b : shell->findChild<QWidget *>(QStringLiteral("communityHeader"))->findChildren<QPushButton *>())
      all << b->text();
    return all;
  };
  EXPECT_TRUE(pillTexts().contains(QStringLiteral(u"انشر مذكرتك")));
  EXPECT_FALSE(shell->findChild<QWidget *>(QStringLiteral("todayMission")));

  shell->setFavoriteIds({QStringLiteral("a"), QStringLiteral("b")});
  shell->setStudentPreview(true);
  settleUi();
  // The 2 is the number of ids set above.
  EXPECT_TRUE(pillTexts().contains(QStringLiteral(u"المفضلة (2)")));
  // The strip appears through the preview alone; the stored role is still teacher.
  EXPECT_TRUE(shell->findChild<QWidget *>(QStringLiteral("todayMission")));
}

// The favourites pill opens the library tab on the favourites alone.
TEST_F(CommunityHomeTabTest, TheFavouritesPillOpensTheLibraryOnTheFavourites) {
  auto shell = openShell();
  shell->setFavoriteIds({QStringLiteral("a")});
  shell->setActiveTab(0);
  flushDeletes();
  // Fetched after the flush, so the pointer is not to a pill waiting to be deleted.
  auto *pill = shell->findChild<QPushButton *>(QStringLiteral("favoritesPill"));
  ASSERT_TRUE(pill);
  pill->click();
  EXPECT_EQ(shell->activeTab(), 1);
  // The tab alone would not prove it, since the library could have opened unfiltered.
  EXPECT_TRUE(shell->libraryState().filter().favoritesOnly);
}

TEST_F(CommunityHomeTabTest, TheDownloadsBadgeFollowsTheCountByItself) {
  auto shell = openShell();
  auto *downloads = shell->findChild<QWidget *>(QStringLiteral("communityDownloads"));
  ASSERT_TRUE(downloads);
  auto *badge = downloads->findChild<QLabel *>();
  ASSERT_TRUE(badge);
  // isHidden() reads the widget's own flag, so the check does not depend on whether its parents
  // are on screen.
  EXPECT_TRUE(badge->isHidden());
  // No event processing follows, so the badge must react within set() itself. The pointer taken
  // earlier is checked again, so the same label has to be updated in place, not replaced.
  DownloadsService::downloadsCountNotifier().set(4);
  EXPECT_FALSE(badge->isHidden());
  EXPECT_EQ(badge->text(), QStringLiteral("4"));
}
