/*
 * Drives the library shell, the desktop frame and the theme fade as real widgets and checks what
 * they show and what they store. The shell tests open a LibraryShell through a fixture that waits
 * for its load to end, then change tabs through the static DesktopWorkspaceController and roles
 * through UserRoleService, so the shell is mostly reached through process-wide state. That state
 * outlives a single test, so fixtures and test bodies put back the role, asset root, tab handler,
 * locale, theme and teacher profile that they change. Results that arrive through queued work are
 * read after settleUi or inside eventually; those read straight after a call must already hold
 * when it returns.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "community/teacher_moderation_service.h"
#include "library/library_cache.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "shell/account_tab_page.h"
#include "shell/app_analytics_service.h"
#include "shell/branded_splash_screen.h"
#include "shell/desktop_workspace_controller.h"
#include "shell/library_shell.h"
#include "library_screens/library_home_page.h"
#include "studio_screens/teacher_studio_home_page.h"
#include "shell/theme_change_fade.h"
#include "shell/theme_mode.h"
#include "shell/vespra_app.h"
#include "services/user_role_service.h"
#include "shell/windows_desktop_frame.h"
#include "teacher_accounts_ui/teacher_editor_hooks.h"
#include "teacher_groups_screens/teacher_groups_page.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_pictures.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"

// The role and the asset root are static, so the one is reset before each test and the other after
// it. A test that needs a teacher sets that role in its own body.
class LibraryShellTest : public PlatformTest {
 protected:
  void SetUp() override { UserRoleService::resetForTesting(); }
  void TearDown() override { AssetBundle::resetForTesting(); }

  // Returns once isLoading() is false, which is also the case after a failed load, so callers look
  // at posts() or loadError() themselves. A test that needs a broken catalogue must point the
  // asset root at it before calling this. The wait is an EXPECT: on a timeout the test is marked
  // failed but still gets its shell.
  std::unique_ptr<LibraryShell> openShell() {
    auto shell = std::make_unique<LibraryShell>();
    shell->resize(1200, 800);
    shell->show();
    EXPECT_TRUE(eventually([&] { return !shell->isLoading(); }));
    return shell;
  }
};

TEST_F(LibraryShellTest, TeacherTabsFromShortcutsAreCountedAndRemembered) {
  runTask(UserRoleService::setRole(UserRole::teacher));
  auto shell = openShell();
  EXPECT_GT(shell->posts().size(), 0);  // the backup catalogue
  EXPECT_NE(shell->findChild<TeacherStudioHomePage *>(), nullptr);

  DesktopWorkspaceController::selectTab(1);  // Ctrl+2
  // Checked before settleUi, so the index has to change within selectTab itself; the page, the
  // count and the stored tab are checked only after the queued work has run.
  EXPECT_EQ(shell->activeTab(), 1);
  settleUi();
  EXPECT_NE(shell->findChild<TeacherGroupsPage *>(), nullptr);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("vsp_telemetry_v1_tab_teacher_groups")), 1);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("last_main_tab_teacher")), 1);

  // The first shell is destroyed before the next one opens, so the tab has to be remembered
  // outside the shell object.
  shell.reset();
  auto again = openShell();
  settleUi();
  EXPECT_EQ(again->activeTab(), 1);
}

TEST_F(LibraryShellTest, RoleChangeResetsToTheFirstTabOfTheOtherSet) {
  // A stored tab past the last reads as the last one, silently.
  SnackBar::resetForTesting();
  // The student has five tabs, 0 to 4, so a stored 9 opens tab 4.
  Preferences::setInt(QStringLiteral("last_main_tab_student"), 9);
  auto shell = openShell();
  settleUi();
  EXPECT_EQ(shell->activeTab(), 4);
  // An index out of range is not handled as unreadable data: no copy is set aside under the
  // ".unreadable" key and the user gets no message.
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("last_main_tab_student.unreadable")));
  EXPECT_FALSE(SnackBar::lastShown());
  runTask(UserRoleService::setRole(UserRole::teacher));
  EXPECT_EQ(shell->activeTab(), 0);
  EXPECT_EQ(shell->navRole(), UserRole::teacher);
  // navRole() tells whose tabs are shown. In preview it is the student, although the role set
  // above is the teacher.
  shell->setStudentPreview(true);
  EXPECT_EQ(shell->navRole(), UserRole::student);
  settleUi();
  // The student's first tab is the community feed.
  const auto feeds = shell->findChildren<QWidget *>(QStringLiteral("teachersCommunityFeedPage"));
  // Stops here when no feed was found, because last() must not be called on an empty list.
  ASSERT_FALSE(feeds.isEmpty());
  EXPECT_TRUE(feeds.last()->isVisible());
  EXPECT_TRUE(shell->findChild<QWidget *>(QStringLiteral("studentPreviewBanner"))->isVisible());
}

TEST_F(LibraryShellTest, NoCatalogueShowsTheErrorViewAndRetries) {
  // Points at a folder without assets, so the backup catalogue cannot be read, and the test seeds
  // no live one either.
  AssetBundle::setRootForTesting(root_->path() + QStringLiteral("/no-assets"));
  auto shell = openShell();
  ASSERT_TRUE(shell->loadError().has_value());
  EXPECT_EQ(*shell->loadError(), QStringLiteral(u"تعذر تحميل محتوى المكتبة"));
  DesktopWorkspaceController::selectTab(1);  // the student's library tab
  // The assets come back before the click, so the retry has a catalogue to find. The same shell
  // must recover in place, without being opened again.
  AssetBundle::resetForTesting();
  auto *retry = shell->findChild<QPushButton *>(QStringLiteral("retryButton"));
  ASSERT_NE(retry, nullptr);
  QTest::mouseClick(retry, Qt::LeftButton);
  EXPECT_TRUE(eventually([&] { return !shell->loadError().has_value() && !shell->posts().isEmpty(); }));
}

TEST_F(LibraryShellTest, AWholeLiveCatalogueIsKeptOnTheDeviceAndAShortOneIsNot) {
  QStringList lines;
  logging::setSinkForTesting([&](const QString &line) { lines << line; });
  Json files = Json::array();
  for (int i = 0; i < 500; ++i)
    files.push_back(Json{{"id", "live" + std::to_string(i)}, {"title", "File"}, {"gradeId", "p4"}});
  // These three chunks exist but are empty, so the 500 posts can only come from the general chunk,
  // which carries its list as JSON text under "data" and not as an array under "items".
  for (const char *chunk : {"primary", "prep", "secondary"})
    seedDocument(QStringLiteral("catalog_chunks/") + chunk, Json{{"items", Json::array()}});
  seedDocument(QStringLiteral("catalog_chunks/general"), Json{{"data", files.dump()}});
  {
    // The block destroys the first shell before the cache is read back and the second shell is
    // opened.
    auto shell = openShell();
    EXPECT_TRUE(eventually([&] { return shell->posts().size() == 500; }));
    // The save is waited for apart from the posts, through its timestamp, which reads as the
    // default 0 until it is written. Reading the cache before that could find nothing.
    EXPECT_TRUE(eventually([] { return Preferences::getInt(QStringLiteral("vespra_catalog_cache_ts_ms"), 0) > 0; }));
  }
  EXPECT_EQ(runTask(LibraryCache::loadCachedPosts()).size(), 500);

  // A short answer (the chunks gone, the stale cache serving) leaves the saved catalogue alone.
  seedDocument(QStringLiteral("catalog_chunks/general"), Json::object());
  // The value 1 makes the cache very old and also serves as a marker: a new save would write the
  // current time over it, so finding 1 at the end shows that nothing was saved.
  Preferences::setInt(QStringLiteral("vespra_catalog_cache_ts_ms"), 1);
  // Drops the lines of the first load, so that the wait below can only be met by the second one.
  lines.clear();
  auto shell = openShell();
  EXPECT_TRUE(
      eventually([&] { return !lines.filter(QStringLiteral("from offline local cache/asset backup")).isEmpty(); }));
  // Lets a save that is still queued run first; otherwise the checks below could pass just by
  // coming too early.
  runQueuedWork();
  EXPECT_EQ(shell->posts().size(), 500);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("vespra_catalog_cache_ts_ms"), 0), 1);
  // The sink writes into the local list, so it has to be removed before that list goes out of
  // scope.
  logging::setSinkForTesting(nullptr);
}

// A missing, malformed, empty or absurdly nested backup catalogue with nothing else to show:
// the error view stands in every tab's body, the studio and the account page included, until a
// load succeeds.
TEST_F(LibraryShellTest, WithNoCatalogueEveryTabShowsTheErrorView) {
  runTask(UserRoleService::setRole(UserRole::teacher));
  const QString assets = root_->path() + QStringLiteral("/assets");
  QDir().mkpath(assets + QStringLiteral("/data"));
  AssetBundle::setRootForTesting(assets);
  // Balanced brackets, 200,000 levels deep: correct as JSON, but enough to exhaust the stack of a
  // parser that recurses without a limit.
  const QByteArray deep = QByteArray(200000, '[') + QByteArray(200000, ']');
  // The default QByteArray is null and stands for having no file. The others are text that does
  // not parse, an empty list, "posts" that is not a list, a list without a single object, and the
  // deep nesting.
  for (const QByteArray &backup : {QByteArray(), QByteArray("{ not json"), QByteArray("[]"),
                                   QByteArray("{\"posts\": 5}"), QByteArray("[1, \"x\", null]"), deep}) {
    QFile file(assets + QStringLiteral("/data/catalog_backup.json"));
    if (backup.isNull()) {
      file.remove();
    } else {
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(backup);
      file.close();
    }
    // Twelve bytes are enough to tell the cases apart in a failure message and keep the 400,000
    // brackets out of it. The case without a file has an empty name.
    const std::string name = backup.left(12).toStdString();
    auto shell = openShell();
    ASSERT_TRUE(shell->loadError().has_value()) << name;
    // Tabs 0 and 4 normally hold the teacher's studio and account page; the checks after the loop
    // make sure that neither was built beside the error view.
    for (const int tab : {0, 4, 2}) {
      DesktopWorkspaceController::selectTab(tab);
      EXPECT_NE(shell->findChild<QWidget *>(QStringLiteral("libraryErrorView")), nullptr) << name << " tab " << tab;
      EXPECT_NE(shell->findChild<QPushButton *>(QStringLiteral("retryButton")), nullptr) << name;
    }
    EXPECT_EQ(shell->findChild<TeacherStudioHomePage *>(), nullptr) << name;
    EXPECT_EQ(shell->findChild<AccountTabPage *>(), nullptr) << name;
    // The last tab is remembered for each role, so the next round's shell would otherwise open on
    // tab 2.
    DesktopWorkspaceController::selectTab(0);
  }
}

TEST(AnalyticsKeysTest, WordsAreSanitised) {
  struct Case {
    const char *word, *key;
  };
  // Letters become lower case, a run of other characters becomes one underscore, and underscores
  // at the ends go: " Exam Skills! " gives "exam_skills" and "__a--b__" gives "a_b". When nothing
  // is left the key is "unknown".
  for (const Case &c : {Case{" Exam Skills! ", "exam_skills"}, Case{"__a--b__", "a_b"}, Case{"", "unknown"}}) {
    EXPECT_EQ(AppAnalyticsService::sanitizeKey(QString::fromUtf8(c.word)), QString::fromLatin1(c.key));
  }
  // Arabic letters are not kept in a key, so a wholly Arabic word ends up like an empty one.
  EXPECT_EQ(AppAnalyticsService::sanitizeKey(QStringLiteral(u"أدوات")), QStringLiteral("unknown"));
}

class FrameTest : public PlatformTest {};

TEST_F(FrameTest, BackAndTabJumpsFollowTheNavigator) {
  auto *navigator = new Navigator;
  WindowsDesktopFrame frame(navigator);
  navigator->push(new QWidget);
  frame.goBack();  // nothing to go back to
  EXPECT_EQ(navigator->depth(), 1);
  navigator->push(new QWidget);
  navigator->push(new QWidget);
  // No tab has the index -1, so a 2 later on can only have come from the handler.
  int selected = -1;
  DesktopWorkspaceController::setTabSelectHandler([&](int i) { selected = i; });
  // Two pages lie above the first one here, at depth 3. The jump has to drop both before the
  // chosen tab can be seen, and then pass the index on to the handler.
  frame.jumpToTab(2);
  EXPECT_EQ(navigator->depth(), 1);
  EXPECT_EQ(selected, 2);
  // The handler holds a reference to a local variable and must not stay registered after the test.
  DesktopWorkspaceController::clearTabSelectHandler();
}

TEST_F(FrameTest, SplashLeadsToOnboardingOrShell) {
  Clock::setTimeScaleForTesting(0.01);
  for (bool onboarded : {false, true}) {
    // Set before the splash is pushed, because the splash chooses its route by this value.
    UserRoleService::onboardingCompletedNotifier().set(onboarded);
    auto *navigator = new Navigator;
    WindowsDesktopFrame frame(navigator);
    // Each round builds its own navigator, so the static root is moved to the new one before the
    // splash needs it.
    Navigator::setRoot(navigator);
    QString reached;
    // The routes are factories that run when the splash moves on, so a filled `reached` tells both
    // that it has left and where it went.
    BrandedSplashScreen::Routes routes;
    routes.onboarding = [&](const std::function<void()> &) {
      reached = QStringLiteral("onboarding");
      return new QWidget;
    };
    routes.shell = [&] {
      reached = QStringLiteral("shell");
      return new QWidget;
    };
    navigator->push(new BrandedSplashScreen(routes));
    EXPECT_TRUE(eventually([&] { return !reached.isEmpty(); }));
    EXPECT_EQ(reached, onboarded ? QStringLiteral("shell") : QStringLiteral("onboarding"));
  }
}

// The window exists before the theme sets the app's font; the frame's bar is built in that font
// from the start, not only after a theme switch restyles it.
TEST_F(FrameTest, TheTitleBarTakesTheThemesFontFromTheStart) {
  // Gives the application a font of the test's own before the window exists; a title bar that kept
  // it would show up in the size check below.
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
  QMainWindow window;
  auto *app = new VespraApp(&window);
  window.setCentralWidget(app);
  window.show();
  QPushButton *theme = window.findChild<QPushButton *>(QStringLiteral("themeButton"));
  ASSERT_NE(theme, nullptr);
  const QList<QPushButton *> bar =
      window.findChild<QWidget *>(QStringLiteral("desktopTitleBar"))->findChildren<QPushButton *>();
  for (QPushButton *button : bar) {
    // QFontInfo gives the size of the font really in use, in pixels. QFont::pixelSize() would
    // return -1 for a font that was set in points.
    EXPECT_EQ(QFontInfo(button->font()).pixelSize(), AppTheme::baseFontPixels) << button->text().toStdString();
  }
  // Building VespraApp changes the default locale of the whole process, so it is put back for the
  // tests that follow.
  QLocale::setDefault(QLocale::c());
}

TEST_F(FrameTest, TheAppIsEgyptianArabicAndCrossFadesAThemeSwitch) {
  {
    VespraApp app;
    EXPECT_EQ(QLocale().language(), QLocale::Arabic);
    EXPECT_EQ(QLocale().territory(), QLocale::Egypt);
    EXPECT_EQ(app.locale(), QLocale(QLocale::Arabic, QLocale::Egypt));
  }
  QLocale::setDefault(QLocale::c());

  // Never shown, so there is no old look to take a picture of: the change must still be applied,
  // directly and without an overlay.
  QWidget hidden;
  bool applied = false;
  ThemeChangeFade::run(&hidden, [&] { applied = true; });
  EXPECT_TRUE(applied);
  EXPECT_EQ(hidden.findChild<QLabel *>(QStringLiteral("themeChangeFade")), nullptr) << "nothing to fade off screen";

  QWidget shown;
  shown.resize(200, 120);
  shown.show();
  // Starts from the light theme and lets it be painted, so that the picture taken next has a known
  // background colour.
  AppTheme::apply(*qApp, false);
  settleUi();
  // The order inside run() matters: it takes the picture of the old look first, then calls the
  // function, and then fades the picture away over the new look.
  ThemeChangeFade::run(&shown, [] { AppTheme::apply(*qApp, true); });
  EXPECT_TRUE(AppTheme::isDark()) << "the new theme is in place at once, under the fading picture";
  auto *overlay = shown.findChild<QLabel *>(QStringLiteral("themeChangeFade"));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->geometry(), shown.rect());
  // An opaque ARGB pixel with red F4, green F6 and blue FA, read near the corner, where only the
  // background is painted.
  EXPECT_EQ(overlay->pixmap().toImage().pixel(5, 5), 0xFFF4F6FAu) << "the picture shows the old, light look";
  // The overlay has to remove itself when the fade ends; a leftover label would keep covering the
  // widget.
  EXPECT_TRUE(eventually([&] { return shown.findChild<QLabel *>(QStringLiteral("themeChangeFade")) == nullptr; }));
  AppTheme::apply(*qApp, false);
}

TEST_F(LibraryShellTest, TeacherAccountTabOffersSignInThenSignOut) {
  runTask(UserRoleService::setRole(UserRole::teacher));
  TeacherAuthService::currentProfileNotifier().set(std::nullopt);
  auto shell = openShell();
  DesktopWorkspaceController::selectTab(4);
  settleUi();
  // Gathers the labels anew on each call, since a change of profile can replace them.
  auto texts = [&] {
    QStringList all;
    for (auto *label : shell->findChildren<QLabel *>()) all << label->text();
    return all;
  };
  EXPECT_TRUE(texts().contains(QStringLiteral(u"تسجيل الدخول بحساب معلم")));
  TeacherProfile profile;
  profile.uid = QStringLiteral("t1");
  profile.displayName = QStringLiteral("Sami");
  profile.email = QStringLiteral("sami@example.com");
  // Setting the notifier is enough to look signed in: no real sign-in takes place, and the open
  // tab has to follow the notifier.
  TeacherAuthService::currentProfileNotifier().set(profile);
  settleUi();
  EXPECT_TRUE(texts().contains(QStringLiteral("Sami")));
  EXPECT_TRUE(texts().contains(QStringLiteral(u"تسجيل الخروج من حساب المعلم")));
  // The profile row shows the teacher's own picture once the profile has one.
  profile.photoUrl = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(pngBytes(QSize(8, 8)).toBase64());
  // The picture travels inside the URL as base64 data, so nothing has to be fetched before the
  // avatar can show it.
  TeacherAuthService::currentProfileNotifier().set(profile);
  settleUi();
  const auto avatars = shell->findChildren<TeacherAvatarWidget *>();
  EXPECT_TRUE(
      std::any_of(avatars.begin(), avatars.end(), [](TeacherAvatarWidget *avatar) { return avatar->showsPicture(); }));
  TeacherAuthService::currentProfileNotifier().set(std::nullopt);
}

#include <QAbstractScrollArea>
#include <QScrollBar>

TEST_F(LibraryShellTest, ChoosingTheShownTabAgainScrollsItToTheTop) {
  auto shell = openShell();
  shell->resize(1200, 700);
  // The tallest visible scroll that scrolls up and down: the tab's own page.
  const auto pageScroll = [&]() -> QScrollBar * {
    QScrollBar *page = nullptr;
    int tallest = -1;
    for (auto *area : shell->findChildren<QAbstractScrollArea *>()) {
      // Passes over hidden areas, areas with nothing to scroll (maximum 0) and those no taller
      // than the best so far. Starting at -1 lets the first candidate win, and the result stays
      // null when there is none.
      if (!area->isVisible() || area->verticalScrollBar()->maximum() <= 0 || area->viewport()->height() <= tallest)
        continue;
      tallest = area->viewport()->height();
      page = area->verticalScrollBar();
    }
    return page;
  };
  // The student's account, study centre and library (its grid of files); the teacher's studio stays.
  struct Case {
    UserRole role;
    int tab;
    bool toTop;
  };
  for (const Case c : {Case{UserRole::student, 4, true}, Case{UserRole::student, 2, true},
                       Case{UserRole::student, 1, true}, Case{UserRole::teacher, 0, false}}) {
    SCOPED_TRACE(c.tab);
    // A change of role sends the shell to its first tab, so the role is set before the tab is
    // chosen.
    runTask(UserRoleService::setRole(c.role));
    DesktopWorkspaceController::selectTab(c.tab);
    QScrollBar *scroll = nullptr;
    // Looks the scroll bar up again on each try, because the page may still be under construction
    // or not yet long enough to scroll.
    ASSERT_TRUE(eventually([&] { return (scroll = pageScroll()) != nullptr; }));
    // pageScroll() accepts only bars with a maximum above 0, so this really leaves the top and a
    // later 0 proves a move.
    scroll->setValue(scroll->maximum());
    DesktopWorkspaceController::selectTab(c.tab);
    if (c.toTop) {
      EXPECT_TRUE(eventually([&] { return scroll->value() == 0; }));
    } else {
      // Here nothing should happen, so there is no condition to wait for; running the timers due
      // within 500 ms gives an unwanted scroll the time to show.
      runTimersDueWithin(500);
      EXPECT_EQ(scroll->value(), scroll->maximum());
    }
  }
}

// The library's filters belong to the shell: they stay while other tabs are shown, and the
// library opened as a place to go (from the account page or the community tab) shows only the
// favourites with every grade, term and kind.
TEST_F(LibraryShellTest, TheLibraryKeepsItsFiltersAcrossTabsAndOpensOnTheFavourites) {
  auto shell = openShell();
  DesktopWorkspaceController::selectTab(1);  // the student's library
  settleUi();
  auto *page = shell->findChild<LibraryHomePage *>();
  ASSERT_NE(page, nullptr);
  page->setKind(QStringLiteral(u"امتحانات"));
  page->setSearchText(QStringLiteral("unit"));
  DesktopWorkspaceController::selectTab(0);
  settleUi();
  DesktopWorkspaceController::selectTab(1);
  settleUi();
  // Looked up again because the page may have been rebuilt while another tab was shown, which
  // would leave the old pointer dangling.
  page = shell->findChild<LibraryHomePage *>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->filter().kind, QStringLiteral(u"امتحانات"));
  EXPECT_EQ(page->findChild<QLineEdit *>(QStringLiteral("librarySearch"))->text(), QStringLiteral("unit"));

  DesktopWorkspaceController::selectTab(4);
  shell->openLibraryFavorites();
  settleUi();
  EXPECT_EQ(shell->activeTab(), 1);
  page = shell->findChild<LibraryHomePage *>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->filter().favoritesOnly);
  // The kind chosen earlier, exams, has gone back to "all", while the search text set at the same
  // time is kept.
  EXPECT_EQ(page->filter().kind, QStringLiteral(u"الكل"));
  EXPECT_EQ(page->filter().query, QStringLiteral("unit")) << "the search stays";
  EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("libraryTitle"))->text(), QStringLiteral(u"فيسبرا المفضلة"));

  // A file starred elsewhere (a file page opened from a link) shows on the open tab at once.
  page->setSearchText({});
  // The search is cleared first, as it could hide the starred file. Nothing is a favourite yet, so
  // the favourites view shows 0 files.
  EXPECT_EQ(page->shownCount(), 0);
  shell->toggleFavorite(shell->posts().first().id);
  // Read without settling, so toggleFavorite has to refresh the open page before it returns.
  EXPECT_EQ(page->shownCount(), 1);
  EXPECT_EQ(page->findChild<QPushButton *>(QStringLiteral("favoritesPill"))->text(), QStringLiteral(u"عرض كل المكتبة"));
}

// The profile editor's safety rows sit below the community feature: the shell hands them its
// block list and keeps their count with the teacher's blocks.
TEST_F(LibraryShellTest, TheEditorsBlockListRowOpensTheCommunitysSheetAndCountsTheBlocks) {
  TeacherModerationService::resetForTesting();
  auto shell = openShell();
  // Opening the shell must have filled this hook, so it is checked before it is called.
  ASSERT_TRUE(TeacherEditorHooks::instance().openBlockedUsers);
  TeacherEditorHooks::instance().openBlockedUsers(shell.get());
  // The sheet is searched for from the shell's window, since it need not be a child of the shell
  // itself.
  EXPECT_TRUE(eventually(
      [&] { return shell->window()->findChild<QWidget *>(QStringLiteral("blockedUsersSheet")) != nullptr; }));

  BlockedUserEntry entry;
  entry.blockedKey = QStringLiteral("uid_sara");
  // The given list replaces the former one whole: one entry makes the count 1, and the empty list
  // below brings it back to 0.
  TeacherModerationService::applyMyBlocks({entry});
  EXPECT_EQ(TeacherEditorHooks::blockedUsersCount().value(), 1);
  TeacherModerationService::applyMyBlocks({});
  EXPECT_EQ(TeacherEditorHooks::blockedUsersCount().value(), 0);
  TeacherModerationService::resetForTesting();
}
